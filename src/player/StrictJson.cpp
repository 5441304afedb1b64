/*
 * Checks the exact JSON type and range before converting, and throws nlohmann's type_error through
 * Fail on a mismatch. Outputs are assigned only after the checks, so a failed scalar read leaves
 * the caller's value alone.
 */
#include "player/StrictJson.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace strict_json {

void Fail(const engine::Json& json, const std::string& what) {
  throw engine::Json::type_error::create(302, "expected " + what + ", found " + json.type_name(), &json);
}

void RequireObject(const engine::Json& json) {
  if (!json.is_object()) Fail(json, "an object");
}

void Read(const engine::Json& json, bool& out) {
  if (!json.is_boolean()) Fail(json, "a boolean");
  out = json.get<bool>();
}

std::int32_t ReadInt(const engine::Json& json, std::int32_t min, std::int32_t max) {
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    // Compared in 64 bits before narrowing: 4294967296 is refused, where a plain cast would turn
    // it into 0.
    if (max >= 0 && value <= static_cast<std::uint64_t>(max)) return static_cast<std::int32_t>(value);
  } else if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    if (value >= min && value <= max) return static_cast<std::int32_t>(value);
  } else {
    // A number with a fraction part, even 3.0, is not an integer here.
    Fail(json, "an integer");
  }
  Fail(json, fmt::format("an integer from {} to {}", min, max));
}

void Read(const engine::Json& json, std::int32_t& out) {
  out = ReadInt(json, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

void Read(const engine::Json& json, float& out) {
  if (!json.is_number()) Fail(json, "a number");
  const double value = json.get<double>();
  // Tested as a double because 1e39 is finite there but beyond a float's range.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) Fail(json, "a float");
  out = static_cast<float>(value);
}

engine::Json FloatValue(float value) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) return 0.0;
  // fmt writes the shortest form that reads back exactly; the JSON parser reads it without regard to the
  // locale.
  return engine::Json::parse(fmt::format("{}", value));
}

}  // namespace strict_json
