#pragma once
// The question picker of a run: draws the questions from the run's pool in random order without repetition
// until every item has been asked once, and builds each question's answers from distinct wrong items of the
// same pool with the right one at a random place. Owned by the game loop and reused from run to run; it
// holds non-owning pointers to items that belong to the content set.
#include <optional>
#include <vector>

#include "content/IGameDataModel.h"

class GameLogicController final {
 public:
  // Makes a copy of `questionData` the pool of a new run and starts the first cycle.
  void Setup(const GameDataList& questionData);
  // The next questions are the items with these ids, in this order (a run over a fixed list, the day's ten),
  // before the random draw takes over; an id not in the pool is passed over. Setup forgets them.
  void SetFixedQuestions(std::vector<int> ids);
  // The next question; null when the pool is empty.
  [[nodiscard]] IGameDataParticleModel* GetRandomQuestion();
  // `countAnswers` items with distinct ids, exactly one of them the item with id `idQuestion`, or nullopt
  // when 99 draws do not find `countAnswers` - 1 distinct wrong items (a pool too small for the view) or
  // `idQuestion` is not in the pool.
  [[nodiscard]] std::optional<GameDataList> GetAnswers(int idQuestion, int countAnswers) const;

  // For tests: the pool, the positions not yet drawn in this cycle, and the draws since the cycle began.
  [[nodiscard]] const GameDataList& QuestionData() const { return _questionData; }
  [[nodiscard]] const std::vector<int>& NotUsedId() const { return _notUsedId; }
  [[nodiscard]] int CountUsedId() const { return _countUsedId; }

  // Wrong answers are found by rejection; this bounds the work of one question.
  static constexpr int MaxDraws = 99;

 private:
  // Begins a new cycle over the whole pool.
  void Init();

  GameDataList _questionData;
  std::vector<int> _fixed;  // the fixed questions still to ask, the next one last
  std::vector<int> _notUsedId;
  int _countUsedId = 0;
};
