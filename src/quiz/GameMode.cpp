/*
 * Passes each call on to the view at the given index, and does nothing, or gives a default, when
 * there is no such view. Setup gets its texts from the virtual GetQuestion and GetAnswers, so a
 * derived mode decides what is shown while the hiding and showing stay here.
 */
#include "quiz/GameMode.h"

GameMode::GameMode(std::vector<IGameView*> gameViews) : _gameViews(std::move(gameViews)) {}

void GameMode::Setup(IGameDataParticleModel* question, const GameDataList& answers,
                     std::function<void(int)> onClickButtonAnswer, int gameViewIndex) {
  // Hiding all of them first takes the previous question's view off the screen when the index
  // changes.
  for (IGameView* view : _gameViews) view->Show(false);
  // Both texts are made before the index is tested, as a mode may count on being asked.
  std::string questionText = GetQuestion(question, gameViewIndex);
  std::vector<std::string> answerTexts = GetAnswers(answers, gameViewIndex);
  if (!HasView(gameViewIndex)) return;
  IGameView* view = _gameViews[static_cast<std::size_t>(gameViewIndex)];
  view->Show(true);
  view->Setup(questionText, answerTexts, std::move(onClickButtonAnswer));
}

int GameMode::GetMaxAnswers(int gameViewIndex) {
  if (!HasView(gameViewIndex)) return 4;
  return _gameViews[static_cast<std::size_t>(gameViewIndex)]->GetMaxAnswers();
}

void GameMode::MarkRight(int buttonIndex, int gameViewIndex) {
  if (HasView(gameViewIndex)) _gameViews[static_cast<std::size_t>(gameViewIndex)]->MarkRight(buttonIndex);
}

void GameMode::BlockAnswer(int buttonIndex, int gameViewIndex) {
  if (HasView(gameViewIndex)) _gameViews[static_cast<std::size_t>(gameViewIndex)]->BlockButton(buttonIndex);
}
