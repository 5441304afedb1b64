#pragma once
// JSON for plain records: fields by their exact names, enumerations as integers, lists as arrays, keys
// written in declaration order, and a field absent from the text keeps the value the record was constructed
// with. A value of the wrong type throws, so a record is never half read: parse into a fresh record and keep
// it only when the whole parse succeeded.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses a whole record; throws nlohmann::json::exception on malformed text or wrong types.
template <class T>
T FromJson(std::string_view text) {
  return Json::parse(text).get<T>();
}

// One line of JSON.
template <class T>
std::string ToJson(const T& record) {
  Json j = record;
  return j.dump();
}

namespace json_detail {

// A number into an integer or enumeration field only when it fits: the library's own conversion of 2e34 or
// 2147483648 into an int is undefined. A whole number written as a float (10.0) still reads.
template <class T, class BasicJsonType>
void ReadField(const BasicJsonType& json, T& out) {
  if constexpr ((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) {
    using Int = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
    using I = typename Int::type;
    bool fits = false;
    long double value = 0;
    if (json.is_number_unsigned()) {
      value = static_cast<long double>(json.template get<std::uint64_t>());
      fits = true;
    } else if (json.is_number_integer()) {
      value = static_cast<long double>(json.template get<std::int64_t>());
      fits = true;
    } else if (json.is_number_float()) {
      const double d = json.template get<double>();
      fits = std::isfinite(d) && d == std::trunc(d);
      value = d;
    } else {
      json.get_to(out);  // the library's own type error
      return;
    }
    if (!fits || value < static_cast<long double>(std::numeric_limits<I>::min()) ||
        value > static_cast<long double>(std::numeric_limits<I>::max())) {
      throw BasicJsonType::out_of_range::create(406, "number " + json.dump() + " does not fit", &json);
    }
    out = static_cast<T>(static_cast<I>(value));
  } else {
    json.get_to(out);
  }
}

}  // namespace json_detail

}  // namespace engine

#define ENGINE_JSON_TO_FIELD(field) json[#field] = record.field;
#define ENGINE_JSON_FROM_FIELD(field) \
  if (auto it = json.find(#field); it != json.end()) ::engine::json_detail::ReadField(*it, record.field);

// Declares to_json and from_json for a plain record; list the fields in the order they are to be written.
#define ENGINE_JSON_RECORD(Type, ...)                                                        \
  template <class BasicJsonType>                                                             \
  inline void to_json(BasicJsonType& json, const Type& record) {                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_TO_FIELD, __VA_ARGS__))             \
  }                                                                                          \
  template <class BasicJsonType>                                                             \
  inline void from_json(const BasicJsonType& json, Type& record) {                           \
    if (!json.is_object())                                                                   \
      throw BasicJsonType::type_error::create(302, "a record must be a JSON object", &json); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FROM_FIELD, __VA_ARGS__))           \
  }
