#include "game/GameWindow.h"

#include <optional>

#include "ads/Admob.h"
#include "engine/sys/Log.h"
#include "engine/ui/Input.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"

GameWindow::GameWindow() : _gameLogic(std::make_unique<GameLogicLoop>()) {}

GameWindow::GameWindow(const GameWindow& other)
    : engine::Cloneable<GameWindow, Window>(other),
      _gameMenu(other._gameMenu),
      _gameViews(other._gameViews),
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
  _isInit = true;
}

void GameWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("game");
  Init();
  if (args.size() == 1 && args[0] == window_args::Resume) {
    // Nothing is reset: the hidden window kept its question, blocked buttons, score and clock.
    if (!_runOpen) SwitchTo(EWindowType::MainWindow, {});
    return;
  }
  if (args.size() < 2) {
    SwitchTo(EWindowType::MainWindow, {});
    return;
  }
  const WindowArgs read(args);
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

  if (args.size() >= 3 && _hasRun) {
    // The run goes on as it was left: the question on screen, its blocked buttons, score and count.
    StartClock();
    // The reward arrives while the video still covers the screen: the seconds until it closes are the
    // player's, so a timed run's clock starts only once it is gone.
    if (_typeGame == ETypeGame::TimeGame && Admob::IsVideoOnScreen()) {
      if (UIGameMenu* menu = _gameMenu.Get()) menu->StartTime(false);
      _clockWaitsForVideo = true;
    }
    _runOpen = true;
    _gameLogic->ContinueGame(_maxHearts);
    return;
  }
  // A continue with no run to go on with (none was started since the window exists) starts a new one.
  engine::Log::Info(std::string("typeGame := ") + EnumName(_typeGame) + " region := " + EnumName(_region));
  IGameMode* mode = _gameMode[_typeGame];
  mode->SetRegion(_region);
  GameMode(mode, _typeGameToQuestion[_typeGame]);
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
    menu->ShowClock(false);
    return;
  }
  menu->ShowClock(true);
  menu->SetTime(_maxTime);
  menu->StartTime(true);
}

void GameWindow::GameMode(IGameMode* gameMode, int maxQuestion) {
  Reset();
  StartClock();
  _hasRun = true;
  _runOpen = true;
  _clockWaitsForVideo = false;
  UIGameMenu* menu = _gameMenu.Get();
  _gameLogic->Setup(
      _maxHearts, maxQuestion, gameMode, [this](bool isWin, int scores) { CompleteGame(isWin, scores); },
      [menu = engine::Handle<UIGameMenu>(menu)](InGameProgress& progress) {
        if (UIGameMenu* m = menu.Get()) m->SetData(progress);
      },
      [this] { OnExtraTime(); });
  Admob::LoadingRewardVideo();
}

void GameWindow::Update() {
  if (Admob::IsVideoOnScreen()) return;
  if (_clockWaitsForVideo) {
    _clockWaitsForVideo = false;
    if (UIGameMenu* menu = _gameMenu.Get(); menu && _runOpen) menu->StartTime(true);
  }
  if (engine::Input::UseKeyDown(engine::Key::Escape)) {
    UIGameMenu* menu = _gameMenu.Get();
    if (UIButton* back = menu ? menu->BackButton.Get() : nullptr) back->Press();
  }
}

void GameWindow::CompleteGame(bool isCompletedGame, int score) {
  _runOpen = false;
  _clockWaitsForVideo = false;
  if (UIGameMenu* menu = _gameMenu.Get()) menu->StartTime(false);
  engine::Log::Error(std::string("Completed game := ") + (isCompletedGame ? "True" : "False") +
                     ", scores := " + std::to_string(score));
  SwitchTo(isCompletedGame ? EWindowType::WinGameWindow : EWindowType::LoseGameWindow,
           {window_args::FromInt(score), window_args::From(_typeGame), window_args::From(_region)});
  GameData::SetProgress(_region, _typeGame, isCompletedGame, score);
}

void GameWindow::OnEndTime() {
  UIGameMenu* menu = _gameMenu.Get();
  const InGameProgress* progress = menu ? menu->GetData() : nullptr;
  CompleteGame(false, progress ? progress->Scores : 0);
}

void GameWindow::OnBackButton() {
  SwitchTo(EWindowType::SelectModeWindow, {});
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
}
