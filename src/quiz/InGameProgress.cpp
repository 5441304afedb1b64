/*
 * Sets a run's starting counters and adds its growing streak rewards.
 */
#include "quiz/InGameProgress.h"

void InGameProgress::Reset(int maxHearts, int maxQuestion) {
  MaxHearts = CurHearts = maxHearts;
  MaxQuestion = maxQuestion;
  CurQuestion = 0;
  Scores = 0;
  _incrementScores = 1;
}

void InGameProgress::IncrementScores() {
  // Adds before raising: three calls after Reset give 1 + 2 + 3 = 6.
  Scores += _incrementScores;
  _incrementScores += 1;
}
