#pragma once
// Reading the save file's records field by field with exact types: a boolean must be a boolean, an integer an
// integer within 32 bits, an enumeration one of its values. The general reader converts between numbers and
// booleans, which would let a damaged file through half applied; these throw instead, and the caller then
// starts from a new record. Absent fields keep the value the record was constructed with.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace strict_json {

[[noreturn]] void Fail(const engine::Json& json, const std::string& what);

void Read(const engine::Json& json, bool& out);
void Read(const engine::Json& json, std::int32_t& out);
void Read(const engine::Json& json, float& out);
// An integer from `min` to `max`.
std::int32_t ReadInt(const engine::Json& json, std::int32_t min, std::int32_t max);

// Records: anything with a from_json of its own (which reads its fields through these functions).
template <class T>
void Read(const engine::Json& json, T& out) {
  from_json(json, out);
}

template <class T>
void Read(const engine::Json& json, std::vector<T>& out) {
  if (!json.is_array()) Fail(json, "an array");
  std::vector<T> items;
  items.reserve(json.size());
  for (const auto& element : json) {
    T item{};
    Read(element, item);
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

// Requires an object; the caller reads its fields with Field.
void RequireObject(const engine::Json& json);

template <class T>
void Field(const engine::Json& json, const char* key, T& out) {
  if (auto it = json.find(key); it != json.end()) Read(*it, out);
}

// A float as the shortest decimal that reads back to the same float (0.3, not 0.30000001192092896).
[[nodiscard]] engine::Json FloatValue(float value);

}  // namespace strict_json
