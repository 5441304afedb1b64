#include "quiz/GameLogicLoop.h"

#include <algorithm>
#include <string>

#include "engine/sys/Log.h"
#include "gui/widgets/SoundController.h"

void GameLogicLoop::Setup(int maxHearts, int maxQuestion, IGameMode* gameMode,
                          CompleteGameAction actionCompleteGame, UpdateInfoAction actionUpdateInfo,
                          NeedAddTimeAction actionNeedAddTime) {
  _gameMode = gameMode;
  _progress.Reset(maxHearts, maxQuestion);
  _isOver = false;
  _questionMissing = false;
  _answerCount = 0;
  _onActionCompleteGame = std::move(actionCompleteGame);
  _onActionUpdateInfo = std::move(actionUpdateInfo);
  _onActionNeedAddTime = std::move(actionNeedAddTime);
  if (!_gameMode) {
    engine::Log::Error("GameLogicLoop.Setup without a game mode");
    Complete(false);
    return;
  }
  const GameDataList* pool = _gameMode->GetQuestionData();
  _gameLogic.Setup(pool ? *pool : GameDataList{});
  _gameMode->Init();
  Next();
}

void GameLogicLoop::Next() {
  if (!_gameMode) return;
  _gameMode->Next();
  const int count = _gameMode->GetMaxAnswers(0);
  IGameDataParticleModel* question = _gameLogic.GetRandomQuestion();
  std::optional<GameDataList> answers;
  if (question) answers = _gameLogic.GetAnswers(question->GetID(), count);
  if (!answers) {
    // Without this the view would show too few buttons, or the run would stop with no way on.
    engine::Log::Error("No question can be made from a pool of " +
                       std::to_string(_gameLogic.QuestionData().size()) + " items for " +
                       std::to_string(count) + " answers: the run ends as lost");
    _questionMissing = true;
    if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
    Complete(false);
    return;
  }
  _questionMissing = false;
  const int id = question->GetID();
  const auto right = std::find_if(answers->begin(), answers->end(),
                                  [id](const IGameDataParticleModel* item) { return item->GetID() == id; });
  const int answerIndex = static_cast<int>(right - answers->begin());
  engine::Log::Error("answer := " + std::to_string(answerIndex + 1));
  _answerCount = static_cast<int>(answers->size());
  _gameMode->Setup(
      question, *answers, [this, answerIndex](int index) { OnClickAnswer(answerIndex, index); }, 0);
  _progress.CurQuestion += 1;
  if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
  if (_onActionNeedAddTime) _onActionNeedAddTime();
}

void GameLogicLoop::OnClickAnswer(int answerIndex, int index) {
  // A click after the run has ended, or from a button the question does not have, changes nothing.
  if (_isOver || index < 0 || index >= _answerCount) return;
  if (index == answerIndex) {
    CheckGameLoop(true);
  } else {
    _gameMode->BlockAnswer(index, 0);
    CheckGameLoop(false);
  }
}

void GameLogicLoop::CheckGameLoop(bool answerAccept) {
  if (answerAccept) {
    _progress.IncrementScores();
    if (_progress.CurQuestion < _progress.MaxQuestion) {
      Next();
      if (!_isOver) PlaySound(ESound::AcceptClick);
    } else {
      if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
      Complete(true);
    }
    return;
  }
  _progress.ResetIncrementScores();
  _progress.CurHearts -= 1;
  if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
  if (_progress.CurHearts > 0) {
    PlaySound(ESound::WrongClick);
  } else {
    Complete(false);
  }
}

void GameLogicLoop::Complete(bool isWin) {
  _isOver = true;
  if (_onActionCompleteGame) _onActionCompleteGame(isWin, _progress.Scores);
}

void GameLogicLoop::ContinueGame(int addHearts) {
  _progress.CurHearts += addHearts;
  _isOver = false;
  if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
  // A run that ended because no question could be made tries again rather than wait on a question that is
  // not there.
  if (_questionMissing) Next();
}

void GameLogicLoop::PlaySound(ESound soundId) {
  SoundController::PlaySound(soundId);
}
