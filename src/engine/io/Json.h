#pragma once
// JSON for plain records: fields by their exact names, enumerations as integers, lists as arrays, keys written
// in declaration order, and a field absent from the text keeps the value the record was constructed with.
// A value of the wrong type throws, so a record is never half read: parse into a fresh record and keep it
// only when the whole parse succeeded.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace engine

#define ENGINE_JSON_TO_FIELD(field) json[#field] = record.field;
#define ENGINE_JSON_FROM_FIELD(field) \
  if (auto it = json.find(#field); it != json.end()) it->get_to(record.field);

// Declares to_json and from_json for a plain record; list the fields in the order they are to be written.
#define ENGINE_JSON_RECORD(Type, ...)                                                   \
  template <class BasicJsonType>                                                        \
  inline void to_json(BasicJsonType& json, const Type& record) {                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_TO_FIELD, __VA_ARGS__))        \
  }                                                                                     \
  template <class BasicJsonType>                                                        \
  inline void from_json(const BasicJsonType& json, Type& record) {                      \
    if (!json.is_object()) throw BasicJsonType::type_error::create(302, "a record must be a JSON object", &json); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FROM_FIELD, __VA_ARGS__))      \
  }
