#pragma once
// What the game loop needs of a game mode: the pool of a run, which view shows the next question, and the
// showing of a question and the blocking of a wrong button on that view.
#include <functional>

#include "content/ETypeRegion.h"
#include "content/IGameDataModel.h"

class IGameMode {
 public:
  virtual ~IGameMode() = default;
  // Prepares a new run; called once per run, after the pool has been taken.
  virtual void Init() = 0;
  // Moves on to the view of the next question; called before each question is drawn.
  virtual void Next() = 0;
  // Shows `question` with `answers` in this order; `onClickButtonAnswer` gets the index of a pressed button.
  virtual void Setup(IGameDataParticleModel* question, const GameDataList& answers,
                     std::function<void(int)> onClickButtonAnswer, int gameViewIndex) = 0;
  virtual void SetRegion(ETypeRegion region) = 0;
  // The number of answer buttons of a view.
  [[nodiscard]] virtual int GetMaxAnswers(int gameViewIndex) = 0;
  virtual void BlockAnswer(int buttonIndex, int gameViewIndex) = 0;
  // `next` is the question after the one on screen (called once that one is shown), so that its view can
  // prepare what it will show. Nothing by default.
  virtual void Prepare(IGameDataParticleModel* next) {}
  // Lights the right answer button of a view (-1: none); modes without that look ignore it.
  virtual void MarkRight(int buttonIndex, int gameViewIndex) {}
  // The pool of a run, or null when the mode has none. The list stays valid until the next call.
  [[nodiscard]] virtual const GameDataList* GetQuestionData() = 0;
};
