#include "gui/windows/GameResultWindow.h"

#include "ads/Admob.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "gui/widgets/SoundController.h"

void GameResultWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("gameWinOrLose");
  if (args.size() < 3) {
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  _typeGame = args[1];
  _modeGame = args[2];
  if (engine::Text* score = _scoreText.Get()) score->SetText(args[0]);
  SoundController::PlaySound(ResultSound());
  SwitchDayOrNight(IsDayTheme());
}

void GameResultWindow::SwitchDayOrNight(bool isDay) {
  if (_imageBackground.size() < 2) return;
  if (engine::Image* day = _imageBackground[0].Get()) day->Owner().SetActive(isDay);
  if (engine::Image* night = _imageBackground[1].Get()) night->Owner().SetActive(!isDay);
}

void GameResultWindow::WireRepeatAndHome() {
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
}

void GameResultWindow::RemapReferences(const engine::CloneMap& map) {
  Window::RemapReferences(map);
  map.Remap(_repeatButton);
  map.Remap(_homeButton);
  map.Remap(_scoreText);
  map.Remap(_imageBackground);
}

void GameResultWindow::Update() {
  if (Admob::IsVideoOnScreen()) return;
  if (!engine::Input::GetKeyDown(engine::Key::Return)) return;
  UIButton* button = MainButton();
  if (button && button->Owner().ActiveInHierarchy() && engine::Input::UseKeyDown(engine::Key::Return))
    button->Press();
}
