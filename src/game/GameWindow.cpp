#include "game/GameWindow.h"

#include <algorithm>
#include <optional>

#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Calendar.h"
#include "engine/sys/Log.h"
#include "engine/sys/Random.h"
#include "engine/sys/Time.h"
#include "engine/ui/Input.h"
#include "game/UIFitBox.h"
#include "game/UIFlagFit.h"
#include "game/UIGrowingBand.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/UIBannerClearance.h"
#include "gui/windows/GameResultWindow.h"
#include "gui/windows/PracticeSummaryWindow.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"
#include "quiz/DailyTen.h"

GameWindow::GameWindow() : _gameLogic(std::make_unique<GameLogicLoop>()) {}

GameWindow::GameWindow(const GameWindow& other)
    : engine::Cloneable<GameWindow, Window>(other),
      _gameMenu(other._gameMenu),
      _gameViews(other._gameViews),
      _leaveDialog(other._leaveDialog),
      _leaveButton(other._leaveButton),
      _stayButton(other._stayButton),
      _bar(other._bar),
      RightFeedbackSeconds(other.RightFeedbackSeconds),
      RevealSeconds(other.RevealSeconds),
      _gameLogic(std::make_unique<GameLogicLoop>()) {}

GameWindow::~GameWindow() = default;

void GameWindow::Init() {
  if (_isInit) return;
  _typeGameToQuestion = {
      {ETypeGame::Game50Question, 50}, {ETypeGame::Game100Question, 100}, {ETypeGame::TimeGame, 100}};
  std::vector<IGameView*> views;
  for (std::size_t i = 0; i < 2; ++i) views.push_back(i < _gameViews.size() ? _gameViews[i].Get() : nullptr);
  _flagMode = std::make_unique<GameModeFlag>(views);
  for (const auto& [type, count] : _typeGameToQuestion) _gameMode[type] = _flagMode.get();
  if (UIGameMenu* menu = _gameMenu.Get()) {
    menu->Setup([this] { OnEndTime(); });
    if (UIButton* back = menu->BackButton.Get())
      back->OnClick = [this](engine::SceneObject&) { OnBackButton(); };
    if (UIButton* settings = menu->SettingButton.Get())
      settings->OnClick = [this](engine::SceneObject&) { OnSettingButton(); };
  }
  if (UIButton* leave = _leaveButton.Get()) {
    leave->OnClick = [this](engine::SceneObject&) {
      AskToLeave(false);
      SwitchTo(LeaveTo(), {});
    };
  }
  if (UIButton* stay = _stayButton.Get()) stay->OnClick = [this](engine::SceneObject&) { AskToLeave(false); };
  if (engine::SceneObject* dialog = _leaveDialog.Get()) dialog->SetActive(false);
  _gameLogic->SetFeedbackTimes(RightFeedbackSeconds, RevealSeconds);
  // Every answer of every run teaches the flags' memory.
  _gameLogic->OnAnswered = [this](int id, bool right) { OnAnswered(id, right); };
  _gameLogic->OnFeedback = [this](bool inFeedback) {
    _inFeedback = inFeedback;
    ApplyClock();
  };
  _isInit = true;
}

void GameWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("game");
  _backgroundAhead = false;
  Init();
  _framesShown = 0;
  if (args.size() == 1 && args[0] == window_args::Resume) {
    // Nothing is reset: the hidden window kept its question, blocked buttons, score and clock. Only the
    // names follow a language chosen in the settings meanwhile.
    if (!_runOpen) {
      SwitchTo(EWindowType::MainWindow, {});
    } else if (_flagMode) {
      _flagMode->RefreshNames();
    }
    return;
  }
  if (args.size() == 1 && args[0] == window_args::Daily) {
    StartDaily();
    return;
  }
  if (args.size() < 2) {
    SwitchTo(EWindowType::MainWindow, {});
    return;
  }
  const WindowArgs read(args);
  if (args[0] == window_args::Practice) {
    if (const std::optional<ETypeRegion> region = read.Region(1)) {
      _region = *region;
      StartPractice();
    } else {
      engine::Log::Error("GameWindow: no practice for the region \"" + args[1] + "\"");
      SwitchTo(EWindowType::MainWindow, {});
    }
    return;
  }
  const std::optional<ETypeGame> type = read.GameType(0);
  const std::optional<ETypeRegion> region = read.Region(1);
  // Only the windows themselves send these, but a bad value would pick no mode and no question count.
  if (!type || !region) {
    engine::Log::Error("GameWindow: no run for the arguments \"" + args[0] + "\", \"" + args[1] + "\"");
    SwitchTo(EWindowType::MainWindow, {});
    return;
  }
  _typeGame = *type;
  _region = *region;
  _isDaily = false;

  AskToLeave(false);
  if (args.size() >= 3 && _hasRun && !_shownAhead) {
    // The run goes on as it was left: the question on screen, its blocked buttons, score and count.
    // The reward arrives while the video still covers the screen: the seconds until it closes are the
    // player's, so a timed run's clock starts only once it is gone.
    _clockWaitsForVideo = _typeGame == ETypeGame::TimeGame && Admob::IsVideoOnScreen();
    _runOpen = true;
    StartClock();
    _gameLogic->ContinueGame(_maxHearts);
    return;
  }
  // A continue with no run to go on with (none was started since the window exists) starts a new one.
  _isPractice = false;
  _gameLogic->SetPractice(nullptr);
  if (UIGameMenu* menu = _gameMenu.Get()) menu->ShowHearts(true);
  engine::Log::Info(std::string("typeGame := ") + EnumName(_typeGame) + " region := " + EnumName(_region));
  IGameMode* mode = _gameMode[_typeGame];
  mode->SetRegion(_region);
  GameMode(mode, _typeGameToQuestion[_typeGame]);
}

namespace {

// The layout components of the window, fitted as the Update of its first frame fits them: parents first.
void LayOutAsShown(engine::SceneObject& object) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* band = object.GetComponent<UIGrowingBand>()) band->Update();
  if (auto* box = object.GetComponent<UIFitBox>()) box->Update();
  if (auto* clearance = object.GetComponent<UIBannerClearance>()) clearance->Update();
  if (auto* flag = object.GetComponent<UIFlagFit>()) flag->Update();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) LayOutAsShown(*object.Child(i));
}

}  // namespace

void GameWindow::PrepareShowing(const std::vector<std::string>& args) {
  Init();
  // A run under way (left by the back button) keeps its question on the views.
  if (_runOpen || !_flagMode) return;
  if (args.size() == 1 && args[0] == window_args::Daily) {
    const GameDataList* all = GameDataModel::GetData(ETypeDataModel::Flags);
    const GameDataList day = all ? DailyTen::Pick(*all, engine::Calendar::Today()) : GameDataList{};
    if (day.empty()) return;
    PrepareBackground();
    // The daily ten is a run of the whole world whose questions are fixed: the first is the day's first
    // flag, and only its wrong answers are drawn at random.
    _flagMode->SetRegion(ETypeRegion::All);
    const GameDataList* pool = _flagMode->GetQuestionData();
    if (!pool) return;
    const int id = day.front()->GetID();
    const auto first = std::find_if(pool->begin(), pool->end(),
                                    [id](const IGameDataParticleModel* item) { return item->GetID() == id; });
    if (first == pool->end()) return;
    if (const auto question =
            GameLogicLoop::PeekFirst(*pool, _flagMode->FirstQuestionAnswers(), [first] { return *first; }))
      ShowAhead(*question, true);
    return;
  }
  const WindowArgs read(args);
  const std::optional<ETypeRegion> region = read.Region(0);
  if (!region) return;
  const bool practiceToo = read.Text(1) != window_args::Run, runToo = read.Text(1) != window_args::Practice;
  PrepareBackground();
  _flagMode->SetRegion(*region);
  const GameDataList* pool = _flagMode->GetQuestionData();
  if (!pool) return;
  const int answers = _flagMode->FirstQuestionAnswers();
  // Practice first, then the game types' run, whose question stays on the views: the two first questions
  // differ, the rest of the screen is shared, and both sets of pictures are made ready.
  std::optional<std::pair<IGameDataParticleModel*, GameDataList>> practice;
  if (practiceToo) {
    // The picker's own set-up draws from the random source as well: both inside one look ahead.
    const engine::Random::LookAhead look;
    PlayerDataModel* record = GameData::GetPlayerData();
    static const FlagMemory noMemory;
    PracticePicker picker;
    picker.Setup(*pool, record ? &record->memory : &noMemory, GameData::Today());
    practice = GameLogicLoop::PeekFirst(*pool, answers, [&picker] { return picker.Next(); });
  }
  std::optional<std::pair<IGameDataParticleModel*, GameDataList>> run;
  if (runToo) run = GameLogicLoop::PeekFirst(*pool, answers);
  for (const auto* first : {&practice, &run}) {
    if (*first) ShowAhead(**first, first == &run);
  }
}

void GameWindow::PrepareBackground() {
  // Once until the window shows: the first questions of the daily ten and of a region's runs share it.
  if (_backgroundAhead) return;
  _backgroundAhead = true;
  BackgroundConstruct::PrepareBackground("game");
}

void GameWindow::ShowAhead(const std::pair<IGameDataParticleModel*, GameDataList>& first, bool hearts) {
  if (UIGameMenu* menu = _gameMenu.Get()) menu->ShowHearts(hearts);
  _flagMode->ShowFirstAhead(first.first, first.second);
  _shownAhead = true;
  engine::Platform::PrepareShown(Owner(), [this] { LayOutAsShown(Owner()); });
}

void GameWindow::StartPractice() {
  AskToLeave(false);
  _isPractice = true;
  _isDaily = false;
  // Not timed: the clock stays hidden, as in the 50-question run.
  _typeGame = ETypeGame::Game50Question;
  _practiceAnswers.clear();
  engine::Log::Info(std::string("practice region := ") + EnumName(_region));
  IGameMode* mode = _flagMode.get();
  mode->SetRegion(_region);
  PlayerDataModel* record = GameData::GetPlayerData();
  static const FlagMemory noMemory;
  const GameDataList* pool = mode->GetQuestionData();
  _practice.Setup(pool ? *pool : GameDataList{}, record ? &record->memory : &noMemory, GameData::Today());
  _gameLogic->SetPractice([this] { return _practice.Next(); });
  if (UIGameMenu* menu = _gameMenu.Get()) menu->ShowHearts(false);
  GameMode(mode, PracticePicker::Questions);
}

void GameWindow::OnAnswered(int id, bool right) {
  GameData::RecordAnswer(id, right);
  if (_isPractice) _practiceAnswers.emplace_back(id, right);
}

void GameWindow::CompletePractice() {
  _runOpen = false;
  _clockWanted = false;
  ApplyClock();
  AskToLeave(false);
  // Moved up: answered right at the first tap (each such answer lifts the flag one box). Weak: missed.
  std::string up;
  std::string weak;
  int right = 0;
  for (const auto& [id, wasRight] : _practiceAnswers) {
    std::string& list = wasRight ? up : weak;
    if (!list.empty()) list += ',';
    list += std::to_string(id);
    right += wasRight ? 1 : 0;
  }
  engine::Log::Info("Practice done := " + std::to_string(right) + " of " +
                    std::to_string(_practiceAnswers.size()) + " right at once");
  SwitchTo(EWindowType::PracticeSummaryWindow, {window_args::From(_region), up, weak});
}

void GameWindow::StartDaily() {
  const GameDataList* all = GameDataModel::GetData(ETypeDataModel::Flags);
  _dailyDay = engine::Calendar::Today();
  _dailyIds.clear();
  if (all) {
    for (const IGameDataParticleModel* item : DailyTen::Pick(*all, _dailyDay))
      _dailyIds.push_back(item->GetID());
  }
  if (_dailyIds.empty()) {
    engine::Log::Error("GameWindow: no flags for the daily ten");
    SwitchTo(EWindowType::MainWindow, {});
    return;
  }
  AskToLeave(false);
  _isDaily = true;
  _isPractice = false;
  _gameLogic->SetPractice(nullptr);
  if (UIGameMenu* menu = _gameMenu.Get()) menu->ShowHearts(true);
  _typeGame = ETypeGame::Game50Question;  // no clock
  _region = ETypeRegion::All;
  engine::Log::Info("daily ten of day " + std::to_string(_dailyDay));
  _flagMode->SetRegion(_region);
  _gameLogic->SetFixedQuestions(_dailyIds);
  GameMode(_flagMode.get(), static_cast<int>(_dailyIds.size()));
}

void GameWindow::CompleteDaily(bool isCompletedGame) {
  // Answered: all ten after a win; before a loss, the questions before the one left on screen.
  const int answered = isCompletedGame ? static_cast<int>(_dailyIds.size())
                                       : std::max(0, _gameLogic->Progress().CurQuestion - 1);
  int marks = 0;
  for (int i = 0; i < answered && i < static_cast<int>(_dailyIds.size()); ++i) {
    const int id = _dailyIds[static_cast<std::size_t>(i)];
    const auto& picks = _gameLogic->WrongPicks();
    const bool missed =
        std::any_of(picks.begin(), picks.end(), [id](const auto& pick) { return pick.first == id; });
    if (!missed) marks |= 1 << i;
  }
  GameData::SetDailyResult(_dailyDay, marks);
  SwitchTo(EWindowType::MainWindow, {});
}

EWindowType GameWindow::LeaveTo() const {
  return _isDaily ? EWindowType::MainWindow : EWindowType::SelectModeWindow;
}

void GameWindow::Reset() {
  for (auto& view : _gameViews) {
    if (GameView* v = view.Get()) v->Show(false);
  }
}

void GameWindow::StartClock() {
  UIGameMenu* menu = _gameMenu.Get();
  if (!menu) return;
  if (_typeGame != ETypeGame::TimeGame) {
    _clockWanted = false;
    menu->ShowClock(false);
    return;
  }
  menu->ShowClock(true);
  menu->SetTime(_maxTime);
  _clockWanted = true;
  ApplyClock();
}

void GameWindow::ApplyClock() {
  if (UIGameMenu* menu = _gameMenu.Get())
    menu->StartTime(_clockWanted && _runOpen && !_inFeedback && !IsAskingToLeave() && !_clockWaitsForVideo);
}

bool GameWindow::IsAskingToLeave() const {
  const engine::SceneObject* dialog = _leaveDialog.Get();
  return dialog && dialog->ActiveSelf();
}

void GameWindow::AskToLeave(bool ask) {
  if (engine::SceneObject* dialog = _leaveDialog.Get()) dialog->SetActive(ask);
  ApplyClock();
}

void GameWindow::GameMode(IGameMode* gameMode, int maxQuestion) {
  Reset();
  _hasRun = true;
  _runOpen = true;
  _shownAhead = false;
  _clockWaitsForVideo = false;
  StartClock();
  GameData::BeginRun();
  _endPrepared = {};
  UIGameMenu* menu = _gameMenu.Get();
  _gameLogic->Setup(
      _maxHearts, maxQuestion, gameMode,
      [this](bool isWin, int scores) {
        if (_isPractice) {
          CompletePractice();
        } else {
          CompleteGame(isWin, scores, isWin ? EndWon : EndHearts);
        }
      },
      [this, menu = engine::Handle<UIGameMenu>(menu)](InGameProgress& progress) {
        if (UIGameMenu* m = menu.Get()) m->SetData(progress);
        PrepareTheEnd(progress);
      },
      [this] { OnExtraTime(); });
  Admob::LoadingRewardVideo();
}

void GameWindow::PrepareTheEnd(const InGameProgress& progress) {
  if (!WindowManager || _isDaily) return;
  const bool lastQuestion = progress.MaxQuestion > 0 && progress.CurQuestion >= progress.MaxQuestion;
  if (_isPractice) {
    if (!lastQuestion || _endPrepared.summary) return;
    _endPrepared.summary = true;
    auto* summary =
        dynamic_cast<PracticeSummaryWindow*>(WindowManager->GetWindow(EWindowType::PracticeSummaryWindow));
    if (!summary || summary->GetWindowType() != EWindowType::PracticeSummaryWindow) return;
    // The last answer can only add itself to the end of a list, and its flag is on screen already.
    std::vector<int> up, weak;
    for (const auto& [id, wasRight] : _practiceAnswers) (wasRight ? up : weak).push_back(id);
    summary->PrepareSummary(_region, up, weak, _gameLogic->QuestionId());
    return;
  }
  // The result windows' first frames decode their background and illustration: they are decoded while
  // the run is one question or one heart from its end.
  if (lastQuestion && !_endPrepared.win) {
    _endPrepared.win = true;
    _endPrepared.drawWinAt = engine::Time::FrameCount() + EndDrawnAfterFrames;
    WindowManager->PrepareWindow(EWindowType::WinGameWindow);
  }
  if (progress.CurHearts == 1 && !_endPrepared.loss) PrepareTheLoss(EndHearts);
}

void GameWindow::PrepareTheLoss(const char* reason) {
  _endPrepared.loss = true;
  _endPrepared.lossByTime = _endPrepared.lossByTime || reason == EndTime;
  _endPrepared.lossReason = reason;
  _endPrepared.drawLossAt = engine::Time::FrameCount() + EndDrawnAfterFrames;
  WindowManager->PrepareWindow(EWindowType::LoseGameWindow);
  // The flags missed so far, most missed first as the window lists them, and the look-alikes taken for
  // them: the loss window shows them beside each other.
  if (auto* loss = dynamic_cast<GameResultWindow*>(WindowManager->GetWindow(EWindowType::LoseGameWindow))) {
    std::vector<int> ids;
    for (const auto& [id, misses] : _gameLogic->Missed()) ids.push_back(id);
    for (const auto& [asked, picked] : _gameLogic->WrongPicks()) ids.push_back(picked);
    loss->PrepareMissed(ids);
  }
}

void GameWindow::DrawTheEndAhead(EWindowType window) {
  if (!_runOpen || !WindowManager) return;
  IWindow* result = WindowManager->GetWindow(window);
  if (!result || result->GetWindowType() != window) return;
  // The score so far, and the flags missed so far: a win adds points, a loss the miss on screen; what that
  // changes is drawn by the window's first frame.
  const InGameProgress& progress = _gameLogic->Progress();
  result->PrepareShowing(ResultArguments(
      progress.Scores, window == EWindowType::WinGameWindow ? EndWon : _endPrepared.lossReason));
  if (UIMainMenu* bar = _bar.Get()) bar->PrepareShownFor(window);
}

void GameWindow::PrepareWaysOut() {
  if (!_runOpen) return;
  if (engine::SceneObject* dialog = _leaveDialog.Get(); dialog && !dialog->ActiveSelf())
    engine::Platform::PrepareShown(*dialog);
  const UIGameMenu* menu = _gameMenu.Get();
  const UIButton* button = menu ? menu->SettingButton.Get() : nullptr;
  if (!WindowManager || !button || !button->Owner().ActiveInHierarchy()) return;
  auto* settings = dynamic_cast<Window*>(WindowManager->GetWindow(EWindowType::SettingsWindow));
  if (!settings || settings->GetWindowType() != EWindowType::SettingsWindow || settings->IsShow()) return;
  // The flags first, each atlas file decoded once for all the flags cut from it.
  WindowManager->PrepareWindow(EWindowType::SettingsWindow);
  BackgroundConstruct::PrepareBackground("setting");
  engine::SceneObject& root = settings->Owner();
  engine::Platform::PrepareShown(root, [&root] { LayOutAsShown(root); });
  if (UIMainMenu* bar = _bar.Get()) bar->PrepareShownFor(EWindowType::SettingsWindow);
}

void GameWindow::Update() {
  if (Admob::IsVideoOnScreen()) return;
  if (_clockWaitsForVideo) {
    _clockWaitsForVideo = false;
    ApplyClock();
  }
  // Not in the frames of the window's own opening (its first frames draw it and bake its pictures, and its
  // entrance runs half a second): the work ahead takes what is left of frames, and some of its pictures
  // take a whole frame's time of their own.
  constexpr int SettleFrames = 36;
  if (_framesShown >= 0 && ++_framesShown >= SettleFrames) {
    _framesShown = -1;
    PrepareWaysOut();
  }
  // A timed run ends when its clock runs out: the loss window is made ready in the clock's last seconds.
  const UIGameMenu* display = _gameMenu.Get();
  const UIGameClock* clock = display ? display->GameClock.Get() : nullptr;
  if (clock && _clockWanted && _runOpen && WindowManager && !_endPrepared.lossByTime && clock->IsRunning() &&
      clock->MaxTime() - clock->CurTime() <= ClockSecondsToPrepareTheLoss)
    PrepareTheLoss(EndTime);
  // The windows that may end the run, once the answer that made them likely has had its moment.
  for (auto [at, window] : {std::pair{&_endPrepared.drawWinAt, EWindowType::WinGameWindow},
                            std::pair{&_endPrepared.drawLossAt, EWindowType::LoseGameWindow}}) {
    if (*at > 0 && engine::Time::FrameCount() >= *at) {
      *at = 0;
      DrawTheEndAhead(window);
    }
  }
  // The clock is read only while a moment counts down (see engine::Time).
  if (_gameLogic->InFeedback()) _gameLogic->Update(engine::Time::DeltaTime());
  if (engine::Input::UseKeyDown(engine::Key::Escape)) {
    UIGameMenu* menu = _gameMenu.Get();
    if (UIButton* back = menu ? menu->BackButton.Get() : nullptr) back->Press();
  }
}

void GameWindow::CompleteGame(bool isCompletedGame, int score, const char* reason) {
  _runOpen = false;
  _clockWaitsForVideo = false;
  _clockWanted = false;
  ApplyClock();
  AskToLeave(false);
  engine::Log::Error(std::string("Completed game := ") + (isCompletedGame ? "True" : "False") +
                     ", scores := " + std::to_string(score));
  if (_isDaily) {
    CompleteDaily(isCompletedGame);
    return;
  }
  SwitchTo(isCompletedGame ? EWindowType::WinGameWindow : EWindowType::LoseGameWindow,
           ResultArguments(score, reason));
  GameData::SetProgress(_region, _typeGame, isCompletedGame, score);
}

std::vector<std::string> GameWindow::ResultArguments(int score, const char* reason) const {
  // The best score before this run, read before the run is stored: the win window tells a new best by it.
  int previousBest = 0;
  if (PlayerDataModel* record = GameData::GetPlayerData()) {
    if (const TypeGameModel* stored = record->progress.GetGameProgress(_region).GetProgress(_typeGame))
      previousBest = stored->Score;
  }
  return {window_args::FromInt(score),
          window_args::From(_typeGame),
          window_args::From(_region),
          reason,
          MissedArgument(),
          window_args::FromInt(previousBest)};
}

void GameWindow::OnEndTime() {
  UIGameMenu* menu = _gameMenu.Get();
  const InGameProgress* progress = menu ? menu->GetData() : nullptr;
  CompleteGame(false, progress ? progress->Scores : 0, EndTime);
}

void GameWindow::OnBackButton() {
  // A stray tap would otherwise throw the run away: ask first, unless there is nothing to lose. The back
  // action while asking (Escape) takes the question back.
  if (IsAskingToLeave()) {
    AskToLeave(false);
    return;
  }
  if (_leaveDialog.Get() && _hasRun && !_gameLogic->IsOver()) {
    AskToLeave(true);
    return;
  }
  SwitchTo(LeaveTo(), {});
}

std::string GameWindow::MissedArgument() const {
  const LookAlikes* lookAlikes = GameDataModel::GetLookAlikes();
  std::string text;
  for (const auto& [id, misses] : _gameLogic->Missed()) {
    if (!text.empty()) text += ',';
    text += std::to_string(id) + ':' + std::to_string(misses);
    if (!lookAlikes) continue;
    // The first flag taken for this one that is one of its look-alikes: the result window shows the two.
    for (const auto& [asked, picked] : _gameLogic->WrongPicks()) {
      if (asked == id && lookAlikes->AreLookAlikes(asked, picked)) {
        text += ':' + std::to_string(picked);
        break;
      }
    }
  }
  return text;
}

void GameWindow::OnSettingButton() {
  SwitchTo(EWindowType::SettingsWindow, {});
}

void GameWindow::OnExtraTime() {
  if (UIGameMenu* menu = _gameMenu.Get()) menu->AddTime(_maxAddTime);
}

void GameWindow::SwitchTo(EWindowType window, std::vector<std::string> args) {
  if (WindowManager) WindowManager->SetGameScreen(window, EWindowType::None, std::move(args));
}

void GameWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_gameMenu);
  map.Remap(_gameViews);
  map.Remap(_leaveDialog);
  map.Remap(_leaveButton);
  map.Remap(_stayButton);
  map.Remap(_bar);
}
