#include "quiz/GameLogicLoop.h"

#include <algorithm>
#include <string>

#include "engine/sys/Log.h"
#include "engine/sys/Random.h"

void GameLogicLoop::Setup(int maxHearts, int maxQuestion, IGameMode* gameMode,
                          CompleteGameAction actionCompleteGame, UpdateInfoAction actionUpdateInfo,
                          NeedAddTimeAction actionNeedAddTime) {
  _gameMode = gameMode;
  _progress.Reset(maxHearts, maxQuestion);
  _isOver = false;
  _questionMissing = false;
  _answerCount = 0;
  _nextQuestion = nullptr;
  _missed.clear();
  _wrongPicks.clear();
  _answerIds.clear();
  _questionId = _rightButton = -1;
  _questionAnswered = false;
  if (_pending) {
    _pending = nullptr;
    if (OnFeedback) OnFeedback(false);
  }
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
  _gameLogic.SetFixedQuestions(std::move(_fixedForNextRun));
  _fixedForNextRun.clear();
  _gameMode->Init();
  Next();
}

void GameLogicLoop::Next() {
  if (!_gameMode) return;
  _gameMode->Next();
  const int count = _gameMode->GetMaxAnswers(0);
  IGameDataParticleModel* question = _nextQuestion ? _nextQuestion : DrawQuestion();
  _nextQuestion = nullptr;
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
  _answerIds.clear();
  for (const IGameDataParticleModel* answer : *answers) _answerIds.push_back(answer->GetID());
  _questionId = id;
  _rightButton = answerIndex;
  _questionAnswered = false;
  _gameMode->Setup(
      question, *answers, [this, answerIndex](int index) { OnClickAnswer(answerIndex, index); }, 0);
  _progress.CurQuestion += 1;
  // The next question is drawn now rather than when this one is answered: the draws come in the same order
  // either way (this question's answers were drawn first), so a seed still asks the same questions, and the
  // next question's view can make its picture ready while this one is on screen. None after the last one.
  if (_progress.CurQuestion < _progress.MaxQuestion) {
    _nextQuestion = DrawQuestion();
    if (_nextQuestion) _gameMode->Prepare(_nextQuestion);
  }
  if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
  if (_onActionNeedAddTime) _onActionNeedAddTime();
}

std::optional<std::pair<IGameDataParticleModel*, GameDataList>> GameLogicLoop::PeekFirst(
    const GameDataList& pool, int answerCount, const QuestionSource& source) {
  const engine::Random::LookAhead look;
  GameLogicController picker;
  picker.Setup(pool);
  IGameDataParticleModel* question = source ? source() : picker.GetRandomQuestion();
  if (!question) return std::nullopt;
  std::optional<GameDataList> answers = picker.GetAnswers(question->GetID(), answerCount);
  if (!answers) return std::nullopt;
  return std::make_pair(question, std::move(*answers));
}

IGameDataParticleModel* GameLogicLoop::DrawQuestion() {
  return _practiceSource ? _practiceSource() : _gameLogic.GetRandomQuestion();
}

void GameLogicLoop::OnClickAnswer(int answerIndex, int index) {
  // A click after the run has ended, or from a button the question does not have, changes nothing.
  // Nor does one during a feedback moment: the answer is already given.
  if (_isOver || _pending || index < 0 || index >= _answerCount) return;
  if (index == answerIndex) {
    CheckGameLoop(true);
  } else {
    _gameMode->BlockAnswer(index, 0);
    if (static_cast<std::size_t>(index) < _answerIds.size())
      _wrongPicks.emplace_back(_questionId, _answerIds[static_cast<std::size_t>(index)]);
    CheckGameLoop(false);
  }
}

void GameLogicLoop::CheckGameLoop(bool answerAccept) {
  if (!_questionAnswered) {
    _questionAnswered = true;
    if (OnAnswered) OnAnswered(_questionId, answerAccept);
  }
  if (answerAccept) {
    _progress.IncrementScores();
    const bool last = _progress.CurQuestion >= _progress.MaxQuestion;
    if (_rightSeconds > 0) {
      // The player sees the points and the lit button at the tap; the next question follows the moment.
      _gameMode->MarkRight(_rightButton, 0);
      if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
      if (last) {
        After(_rightSeconds, [this] { Complete(true); });
      } else {
        PlaySound(EQuizSound::RightAnswer);
        After(_rightSeconds, [this] { Next(); });
      }
      return;
    }
    if (!last) {
      Next();
      if (!_isOver) PlaySound(EQuizSound::RightAnswer);
    } else {
      if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
      Complete(true);
    }
    return;
  }
  auto missed =
      std::find_if(_missed.begin(), _missed.end(), [this](const auto& m) { return m.first == _questionId; });
  if (missed == _missed.end()) {
    _missed.emplace_back(_questionId, 1);
  } else {
    ++missed->second;
  }
  _progress.ResetIncrementScores();
  // Practice is for learning: a miss is told by its sound and the blocked button, never by a heart.
  if (!_practiceSource) _progress.CurHearts -= 1;
  if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
  if (_progress.CurHearts > 0 || _practiceSource) {
    PlaySound(EQuizSound::WrongAnswer);
  } else if (_revealSeconds > 0) {
    // The run is over, but the player first learns which answer was right.
    _gameMode->MarkRight(_rightButton, 0);
    After(_revealSeconds, [this] { Complete(false); });
  } else {
    Complete(false);
  }
}

void GameLogicLoop::SetFeedbackTimes(float rightSeconds, float revealSeconds) {
  _rightSeconds = rightSeconds;
  _revealSeconds = revealSeconds;
}

void GameLogicLoop::After(float seconds, std::function<void()> step) {
  if (seconds <= 0) {
    step();
    return;
  }
  _pending = std::move(step);
  _pendingLeft = seconds;
  if (OnFeedback) OnFeedback(true);
}

void GameLogicLoop::Update(float deltaSeconds) {
  if (!_pending) return;
  _pendingLeft -= deltaSeconds;
  if (_pendingLeft > 0) return;
  // Cleared before it runs: the step may start another moment (or a new run).
  std::function<void()> step = std::move(_pending);
  _pending = nullptr;
  if (OnFeedback) OnFeedback(false);
  step();
}

std::vector<std::pair<int, int>> GameLogicLoop::Missed() const {
  std::vector<std::pair<int, int>> sorted = _missed;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

void GameLogicLoop::Complete(bool isWin) {
  _isOver = true;
  if (_onActionCompleteGame) _onActionCompleteGame(isWin, _progress.Scores);
}

void GameLogicLoop::ContinueGame(int addHearts) {
  _progress.CurHearts += addHearts;
  _isOver = false;
  // The right answer shown at the loss is put out: the question goes on as it was left.
  if (_gameMode && !_questionMissing) _gameMode->MarkRight(-1, 0);
  if (_onActionUpdateInfo) _onActionUpdateInfo(_progress);
  // A run that ended because no question could be made tries again rather than wait on a question that is
  // not there.
  if (_questionMissing) Next();
}

void GameLogicLoop::PlaySound(EQuizSound sound) {
  if (IQuizSound* player = IQuizSound::Current()) player->Play(sound);
}
