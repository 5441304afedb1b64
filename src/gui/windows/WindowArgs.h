#pragma once
// The texts that windows hand each other: numbers travel as decimal integers ("3", "-1").
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace window_args {

// The one argument of a return to the game window from the settings opened during a run: the run goes on
// as it was left.
inline constexpr const char* Resume = "resume";

[[nodiscard]] inline std::string FromInt(int value) {
  return std::to_string(value);
}

// The whole text as a decimal integer, or nothing when it is not one.
[[nodiscard]] inline std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace window_args
