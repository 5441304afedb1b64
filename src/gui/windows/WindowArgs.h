#pragma once
// The texts that windows hand each other: numbers travel as decimal integers ("3", "-1"). Windows write
// them with the `FromInt`/`From` writers and read them back through `WindowArgs`, which parses and checks an
// argument in one place, so that every window accepts the same texts for a region or a game type.
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ETypeRegion.h"
#include "player/ETypeGame.h"

namespace window_args {

// The one argument of a return to the game window from the settings opened during a run: the run goes on
// as it was left.
inline constexpr const char* Resume = "resume";
// The first argument of the game window for a practice run (the region follows).
inline constexpr const char* Practice = "practice";
// After the region, what the game window makes ready ahead of showing: a practice run's first question
// (Practice) or a game type's run's (Run).
inline constexpr const char* Run = "run";
// The one argument of the game window for the daily ten.
inline constexpr const char* Daily = "daily";

[[nodiscard]] inline std::string FromInt(int value) {
  return std::to_string(value);
}
[[nodiscard]] inline std::string From(ETypeRegion region) {
  return FromInt(static_cast<int>(region));
}
[[nodiscard]] inline std::string From(ETypeGame type) {
  return FromInt(static_cast<int>(type));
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

// Typed reads of a window's arguments. Every read of a missing argument, of a text that is not a decimal
// integer or of a number outside the type's values gives nothing.
class WindowArgs {
 public:
  explicit WindowArgs(const std::vector<std::string>& args) : _args(args) {}

  [[nodiscard]] std::size_t Count() const { return _args.size(); }
  [[nodiscard]] bool Has(std::size_t index) const { return index < _args.size(); }
  // The text itself; empty when missing.
  [[nodiscard]] std::string_view Text(std::size_t index) const {
    return Has(index) ? std::string_view(_args[index]) : std::string_view();
  }
  [[nodiscard]] std::optional<int> Int(std::size_t index) const {
    return Has(index) ? window_args::ToInt(_args[index]) : std::nullopt;
  }
  // A region the player can choose (Europe to the whole world).
  [[nodiscard]] std::optional<ETypeRegion> Region(std::size_t index) const {
    const std::optional<int> value = Int(index);
    if (!value || !IsChoosable(static_cast<ETypeRegion>(*value))) return std::nullopt;
    return static_cast<ETypeRegion>(*value);
  }
  [[nodiscard]] std::optional<ETypeGame> GameType(std::size_t index) const {
    const std::optional<int> value = Int(index);
    if (!value || !IsValid(static_cast<ETypeGame>(*value))) return std::nullopt;
    return static_cast<ETypeGame>(*value);
  }

 private:
  const std::vector<std::string>& _args;
};
