#include "gui/windows/GameLoseWindow.h"

#include "ads/Admob.h"
#include "engine/scene/SceneObject.h"
#include "gui/widgets/SoundController.h"

void GameLoseWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("gameWinOrLose");
  if (args.size() < 3) {
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  _typeGame = args[1];
  _modeGame = args[2];
  if (engine::Text* score = _scoreText.Get()) score->SetText(args[0]);
  SoundController::PlaySound(ESound::LoseSound);
  SwitchDayOrNight(IsDayTheme());
}

void GameLoseWindow::SwitchDayOrNight(bool isDay) {
  if (_imageBackground.size() < 2) return;
  if (engine::Image* day = _imageBackground[0].Get()) day->Owner().SetActive(isDay);
  if (engine::Image* night = _imageBackground[1].Get()) night->Owner().SetActive(!isDay);
}

void GameLoseWindow::Start() {
  if (UIButton* next = _continueButton.Get()) {
    next->OnClick = [](engine::SceneObject&) { Admob::ShowRewardVideo(); };
  }
  if (UIButton* repeat = _repeatButton.Get()) {
    repeat->OnClick = [this](engine::SceneObject&) {
      if (WindowManager)
        WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {_typeGame, _modeGame});
    };
  }
  if (UIButton* home = _homeButton.Get()) {
    home->OnClick = [this](engine::SceneObject&) {
      if (WindowManager) WindowManager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    };
  }
  // The ads service outlives this window (it belongs to the application root): the action holds a handle,
  // so that a reward arriving after the main scene is gone does nothing instead of reaching a dead window.
  Admob::AddActionForRewardVideo([self = engine::Handle<GameLoseWindow>(this)] {
    if (GameLoseWindow* window = self.Get()) window->OnRewarded();
  });
}

void GameLoseWindow::OnRewarded() {
  if (!IsShow() || !WindowManager) return;
  WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {_typeGame, _modeGame, "true"});
}

void GameLoseWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_continueButton);
  map.Remap(_repeatButton);
  map.Remap(_homeButton);
  map.Remap(_scoreText);
  map.Remap(_imageBackground);
}
