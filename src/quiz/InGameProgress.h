#pragma once
// The counters of one run: hearts, questions and score. The game loop owns one and hands out that object
// itself, never a copy, to the heads-up display and the game window.
#include <cstdint>

class InGameProgress final {
 public:
  std::int32_t MaxHearts = 0;
  std::int32_t CurHearts = 0;
  std::int32_t MaxQuestion = 0;
  // Questions shown so far in this run, the one on screen included.
  std::int32_t CurQuestion = 0;
  std::int32_t Scores = 0;

  void Reset(int maxHearts, int maxQuestion);
  // A right answer: earns the streak's reward, and the next one earns one more.
  void IncrementScores();
  // A wrong answer: the next right one earns 1 again.
  void ResetIncrementScores() { _incrementScores = 1; }
  // What the next right answer earns.
  [[nodiscard]] std::int32_t IncrementScoresValue() const { return _incrementScores; }

 private:
  std::int32_t _incrementScores = 1;
};
