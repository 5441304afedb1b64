#pragma once
// Plays one quiz run: asks the mode for the pool, the picker for each question and its answers, has the mode
// show them, judges every click, keeps the run's counters, and reports to its owner (the game window)
// through three callbacks. Right answers score a growing streak; a wrong one costs a heart and leaves the
// question on screen with the pressed button blocked. The run is won at the last question and lost at the
// last heart; a lost run can go on with added hearts. Owned by the game window and reused for every run.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "quiz/GameLogicController.h"
#include "quiz/IGameMode.h"
#include "quiz/IQuizSound.h"
#include "quiz/InGameProgress.h"

class GameLogicLoop final {
 public:
  using CompleteGameAction = std::function<void(bool isWin, int scores)>;
  using UpdateInfoAction = std::function<void(InGameProgress& progress)>;
  using NeedAddTimeAction = std::function<void()>;
  // Picks the next question of a practice run from the run's pool; null when it has none.
  using QuestionSource = std::function<IGameDataParticleModel*()>;

  GameLogicLoop() = default;
  // The views hold click handlers that point back at the loop.
  GameLogicLoop(const GameLogicLoop&) = delete;
  GameLogicLoop& operator=(const GameLogicLoop&) = delete;

  // Starts a run and shows its first question. `gameMode` must outlive the run; any callback may be empty.
  void Setup(int maxHearts, int maxQuestion, IGameMode* gameMode, CompleteGameAction actionCompleteGame,
             UpdateInfoAction actionUpdateInfo, NeedAddTimeAction actionNeedAddTime);
  // The runs set up from now on are practice runs when `source` is set: their questions come from `source`
  // instead of the random draw, and a wrong answer costs no heart (the run ends only at its last question).
  // An empty `source` makes them ordinary runs again.
  void SetPractice(QuestionSource source) { _practiceSource = std::move(source); }
  // The next run set up asks the items with these ids first, in this order (the day's ten); runs after it
  // draw at random again.
  void SetFixedQuestions(std::vector<int> ids) { _fixedForNextRun = std::move(ids); }
  [[nodiscard]] bool IsPractice() const { return static_cast<bool>(_practiceSource); }
  // The question and answers the first question of a run over `pool` would be, with `answerCount` answers,
  // drawn as Setup and Next draw them and the random source put back where it stood: a run set up afterwards
  // asks the very same, and every run asks what it would have asked. `source`, when set, stands for the
  // practice run's (SetPractice); one that draws from the random source must be made in the same look ahead.
  // Lets the first question's screen be made ready ahead of its run. Nullopt when no question can be made.
  [[nodiscard]] static std::optional<std::pair<IGameDataParticleModel*, GameDataList>> PeekFirst(
      const GameDataList& pool, int answerCount, const QuestionSource& source = {});
  // Shows the next question. When none can be made (an empty pool, or one with fewer distinct items than the
  // view has buttons) it logs an error and ends the run as lost rather than show a broken question.
  void Next();
  // Resumes a lost run (or one lost by time) with `addHearts` more hearts, on the question left on screen.
  void ContinueGame(int addHearts);

  // Answer feedback: after a right tap the button stays lit for `rightSeconds` before the next question (or
  // the win); after the last heart the right answer is shown for `revealSeconds` before the loss is reported.
  // No answer can be given meanwhile. Zero (the default) moves on at once, inside the click.
  void SetFeedbackTimes(float rightSeconds, float revealSeconds);
  // Called with true when a feedback moment begins and with false when it ends (the owner holds its clock).
  std::function<void(bool inFeedback)> OnFeedback;
  // Called once per question shown, with the item's id: with false at the first wrong tap, or with true when
  // the first tap is right. A question left unanswered (time out, the player leaves) is not reported.
  std::function<void(int id, bool right)> OnAnswered;
  // Advances a feedback moment by `deltaSeconds` of frame time; the owner calls it every frame.
  void Update(float deltaSeconds);
  [[nodiscard]] bool InFeedback() const { return static_cast<bool>(_pending); }

  // The asked items of this run that had wrong answers, with the number of wrong answers each: the ones
  // missed most first, then in the order they were first missed.
  [[nodiscard]] std::vector<std::pair<int, int>> Missed() const;
  // The wrong answers of this run as (asked item id, picked item id), in the order they were given: which
  // flag a player took for which.
  [[nodiscard]] const std::vector<std::pair<int, int>>& WrongPicks() const { return _wrongPicks; }

  // The id of the item asked on screen; -1 before the first question.
  [[nodiscard]] int QuestionId() const { return _questionId; }
  // The run's own counters, the object the callbacks receive.
  [[nodiscard]] const InGameProgress& Progress() const { return _progress; }
  // True from a win or a loss by hearts until the run is continued or a new one is set up.
  [[nodiscard]] bool IsOver() const { return _isOver; }

 private:
  void OnClickAnswer(int answerIndex, int index);
  void CheckGameLoop(bool answerAccept);
  void Complete(bool isWin);
  // Runs `step` after `seconds` (at once when not positive), blocking answers in between.
  void After(float seconds, std::function<void()> step);
  static void PlaySound(EQuizSound sound);

  [[nodiscard]] IGameDataParticleModel* DrawQuestion();

  GameLogicController _gameLogic;
  QuestionSource _practiceSource;
  InGameProgress _progress;
  CompleteGameAction _onActionCompleteGame;
  UpdateInfoAction _onActionUpdateInfo;
  NeedAddTimeAction _onActionNeedAddTime;
  IGameMode* _gameMode = nullptr;
  int _answerCount = 0;  // buttons of the question on screen
  bool _isOver = false;
  bool _questionMissing = false;  // the last Next could not make a question
  // The question after the one on screen, drawn as soon as that one is shown so that its picture can be
  // made ready meanwhile; null when none is drawn yet.
  IGameDataParticleModel* _nextQuestion = nullptr;
  float _rightSeconds = 0;
  float _revealSeconds = 0;
  std::function<void()> _pending;  // the step waiting for the end of a feedback moment
  float _pendingLeft = 0;
  int _questionId = -1;                      // the item asked on screen
  int _rightButton = -1;                     // its button
  bool _questionAnswered = false;            // OnAnswered has been told of the question on screen
  std::vector<std::pair<int, int>> _missed;  // (item id, wrong answers) in the order first missed
  std::vector<int> _answerIds;               // the ids of the buttons of the question on screen
  std::vector<std::pair<int, int>> _wrongPicks;
  std::vector<int> _fixedForNextRun;
};
