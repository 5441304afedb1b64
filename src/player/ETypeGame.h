#pragma once
// The three game types. Saved and passed between windows as their integer values.
#include <cstdint>

enum class ETypeGame : std::int32_t {
  Game50Question = 0,   // a run of 50 questions
  Game100Question = 1,  // a run of 100 questions
  TimeGame = 2,         // a run of 100 questions against the clock
};

// "Game50Question", "Game100Question", "TimeGame"; "Unknown" for any other value.
[[nodiscard]] const char* EnumName(ETypeGame type);
[[nodiscard]] constexpr bool IsValid(ETypeGame type) {
  return type == ETypeGame::Game50Question || type == ETypeGame::Game100Question ||
         type == ETypeGame::TimeGame;
}
