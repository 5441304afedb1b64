#pragma once
// The window in which a run is played. Opened with a game type and a region, it starts a run of the game
// loop with the flag game mode over its two question views, runs the clock of the timed game in its
// heads-up display, and when the run ends stores the result and opens the win or the loss window. Opened
// again with a third argument (after a rewarded video) it continues the lost run instead. The window keeps
// the loop, the mode and the views while hidden; that is what makes the continue possible.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ETypeRegion.h"
#include "engine/scene/Handle.h"
#include "game/GameView.h"
#include "game/UIGameMenu.h"
#include "gui/windows/UIMainMenu.h"
#include "gui/windows/Window.h"
#include "player/ETypeGame.h"
#include "quiz/GameLogicLoop.h"
#include "quiz/GameModeFlag.h"
#include "quiz/IGameMode.h"
#include "quiz/PracticePicker.h"

class GameWindow final : public engine::Cloneable<GameWindow, Window> {
 public:
  // Scene-configured: the heads-up display, and the views (element 0 the picture view, 1 the name view).
  engine::Handle<UIGameMenu> _gameMenu;
  std::vector<engine::Handle<GameView>> _gameViews;
  // Scene-configured, optional: the "Leave this run?" question over the window, and its two answers. Without
  // it the back button leaves at once.
  engine::Handle<engine::SceneObject> _leaveDialog;
  engine::Handle<UIButton> _leaveButton;
  engine::Handle<UIButton> _stayButton;
  // Scene-configured, optional: the bar above the windows, hidden in a run; drawn ahead as it shows over the
  // windows a run leads to.
  engine::Handle<UIMainMenu> _bar;

  // How long a right answer stays lit before the next question, and how long the right answer shows after
  // the last heart is lost, in seconds of frame time.
  float RightFeedbackSeconds = 0.35f;
  float RevealSeconds = 1.0f;

  // Why a run ended, sent to the result window as argument 3.
  static constexpr const char* EndWon = "won";
  static constexpr const char* EndHearts = "hearts";
  static constexpr const char* EndTime = "time";

  GameWindow();
  // A copy (a cloned template) shares the scene-configured parts and starts with no run of its own.
  GameWindow(const GameWindow& other);
  ~GameWindow() override;

  // `args`: [0] the game type, [1] the region, as decimal integers; a third element of any value continues
  // the interrupted run. [0] window_args::Practice and [1] a region start a practice run: 20 questions
  // chosen from the flags' memory, no hearts lost, no result stored, and the practice summary at its end. The
  // single argument window_args::Resume returns to the run under way as it was left (back from the settings
  // opened during it). Other arguments with fewer than two elements, or ones that are not a game type and a
  // region, open the main window instead. The single argument window_args::Daily starts the daily ten: the
  // day's ten flags of the whole world in their order, by the rules of a run (a wrong answer costs a heart),
  // counted for the day at its end, which leads to the main window, where the result shows; nothing goes into
  // the records of the game types.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // The one-time set-up: question counts, the flag game mode over the views, the display's buttons and clock.
  void Init();
  // `args`: [0] a region. While the mode selection of that region is on screen: the first question an
  // ordinary run would ask now (the random source left as it stands, so the run asks the very same) is put
  // on the picture view, and the window and its background are laid out and drawn ahead, hidden, so that
  // its first frame finds its pictures uploaded and its composites baked; that of a practice run as well,
  // before it. [1] window_args::Practice or window_args::Run: only that one of the two (each lays the window
  // out and draws it once, so a caller can give them a frame each; the run's last, since its question stays
  // on the views). The single argument window_args::Daily does the same for the daily ten's first question,
  // from the main window. Nothing when a run is under way.
  void PrepareShowing(const std::vector<std::string>& args) override;
  // Moves the feedback moment of the run on. The back key does what the display's back button does; a
  // continued clock waits until the video that earned the continue is gone.
  void Update() override;

  // Whether a run is under way: started or continued, and not ended since.
  [[nodiscard]] bool IsRunOpen() const { return _runOpen; }
  // Whether the clock of a continued timed run waits for the video to close.
  [[nodiscard]] bool IsClockWaitingForVideo() const { return _clockWaitsForVideo; }

  [[nodiscard]] ETypeGame TypeGame() const { return _typeGame; }
  [[nodiscard]] bool IsPractice() const { return _isPractice; }
  [[nodiscard]] bool IsDaily() const { return _isDaily; }
  // The flags of the daily ten under way (or the last one), in the order asked.
  [[nodiscard]] const std::vector<int>& DailyIds() const { return _dailyIds; }
  [[nodiscard]] ETypeRegion Region() const { return _region; }
  [[nodiscard]] GameLogicLoop& GameLogic() const { return *_gameLogic; }
  [[nodiscard]] GameModeFlag* FlagMode() const { return _flagMode.get(); }

  // Whether the leave question is on screen.
  [[nodiscard]] bool IsAskingToLeave() const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Reset();
  void StartClock();
  // Starts a new run of `maxQuestion` questions over `gameMode`.
  void GameMode(IGameMode* gameMode, int maxQuestion);
  // Ends a run: stops the clock, opens the result window and stores the result.
  void CompleteGame(bool isCompletedGame, int score, const char* reason);
  // Runs the clock only while a timed run is being played: not during a feedback moment, nor while the
  // leave question waits for an answer.
  void ApplyClock();
  void AskToLeave(bool ask);
  void OnEndTime();
  void OnBackButton();
  void OnSettingButton();
  void OnExtraTime();
  void SwitchTo(EWindowType window, std::vector<std::string> args);
  void StartDaily();
  // Counts the daily ten: bit i of the marks for question i, right at the first tap.
  void CompleteDaily(bool isCompletedGame);
  // Where leaving a run leads: the mode selection of its region, or the main window after the daily ten.
  [[nodiscard]] EWindowType LeaveTo() const;
  // The run's missed items as "id:misses" pairs joined by commas, the ones missed most first; an item for
  // which a look-alike was picked gets the look-alike's id as a third field ("148:2:642").
  [[nodiscard]] std::string MissedArgument() const;
  void StartPractice();
  void OnAnswered(int id, bool right);
  // A practice run ends in its summary: the flags that moved up a box and the ones that stay weak.
  void CompletePractice();

  const int _maxHearts = 3;
  const float _maxTime = 180.0f;
  const float _maxAddTime = 2.0f;
  ETypeGame _typeGame = ETypeGame::Game50Question;
  ETypeRegion _region = ETypeRegion::Europe;
  bool _isInit = false;
  // Whether a run has been started since the window exists: a continue needs one to go on with.
  bool _hasRun = false;
  // The views show a question laid out ahead of a run (PrepareShowing), not the run's own.
  bool _shownAhead = false;
  // The background drawn ahead since the window last showed.
  bool _backgroundAhead = false;
  void PrepareBackground();
  // Shows `first` on the views ahead of a run, with or without the hearts, and draws the window ahead.
  void ShowAhead(const std::pair<IGameDataParticleModel*, GameDataList>& first, bool hearts);
  bool _runOpen = false;
  bool _clockWaitsForVideo = false;
  bool _clockWanted = false;  // a timed run is on
  bool _inFeedback = false;
  bool _isDaily = false;
  int _dailyDay = 0;
  std::vector<int> _dailyIds;
  std::unique_ptr<GameLogicLoop> _gameLogic;
  std::map<ETypeGame, int> _typeGameToQuestion;
  std::map<ETypeGame, IGameMode*> _gameMode;
  // The one mode that serves all three game types.
  std::unique_ptr<GameModeFlag> _flagMode;
  bool _isPractice = false;
  PracticePicker _practice;
  // A practice run's answers: the flag, and whether its first tap was right, in the order asked.
  std::vector<std::pair<int, bool>> _practiceAnswers;
  // The windows that end this run, asked to prepare their pictures (PrepareTheEnd).
  struct EndPrepared {
    bool win = false, loss = false, summary = false;
    // The frame (Time::FrameCount) from which the window is drawn ahead (DrawTheEndAhead); 0 when it is not
    // to be. Counted on the clock, so that a still screen gets the frames to get there.
    std::uint64_t drawWinAt = 0, drawLossAt = 0;
    // The loss the window is made ready for: the last heart, or the clock's last seconds.
    const char* lossReason = EndHearts;
    bool lossByTime = false;
  } _endPrepared;
  // The clock's seconds left when the loss window of a timed run is made ready: more than the time it takes
  // to draw it ahead.
  static constexpr float ClockSecondsToPrepareTheLoss = 4;
  // Has the loss window's pictures decoded, and the window drawn ahead for a loss for `reason` a moment
  // later.
  void PrepareTheLoss(const char* reason);
  static constexpr int EndDrawnAfterFrames = 30;
  // The result window `window` drawn ahead, hidden, with this run's result as it stands, and the bar as it
  // shows over it.
  void DrawTheEndAhead(EWindowType window);
  // The arguments of the result window for this run ended with `score` for `reason`.
  [[nodiscard]] std::vector<std::string> ResultArguments(int score, const char* reason) const;
  // At the last question or the last heart of a run, has the window that may end it prepare its pictures.
  void PrepareTheEnd(const InGameProgress& progress);
  // Frames since the window was last shown (a run started, resumed or continued); -1 once the ways out of
  // its screen are drawn ahead.
  int _framesShown = 0;
  // What a tap on the run's screen opens, laid out and drawn ahead, hidden, once the screen has had its own
  // first frames: the leave question, and the settings where their button shows (the timed run has its
  // clock there).
  void PrepareWaysOut();
};
