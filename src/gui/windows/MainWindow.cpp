#include "gui/windows/MainWindow.h"

#include "ads/Admob.h"
#include "content/ETypeRegion.h"
#include "engine/scene/SceneObject.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"

void MainWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("menu");
  PlayerDataModel* record = GameData::GetPlayerData();
  for (std::size_t i = 0; i < Regions.size() && i < _buttons.size(); ++i) {
    int stars = 0;
    if (record) {
      const GameProgressModel& progress = record->progress.GetGameProgress(Regions[i].region);
      // Position `type` of the list stands for game type i and is worth i + 1 stars.
      for (std::size_t type = 0; type < progress.TypeGame.size(); ++type) {
        if (progress.TypeGame[type].IsWin) stars += static_cast<int>(type) + 1;
      }
    }
    if (UIMenuButtonImage* button = _buttons[i].Get()) button->Setup(StarsPerRegion, stars);
  }
  Admob::LoadingBanner();
}

void MainWindow::Start() {
  for (const auto& button : _buttons) {
    if (UIMenuButtonImage* b = button.Get()) {
      b->OnClick = [this](engine::SceneObject& clicked) { ClickMenuButton(clicked); };
    }
  }
}

void MainWindow::ClickMenuButton(engine::SceneObject& button) {
  const int index = IndexOfClicked(_buttons, button);
  if (!WindowManager || index < 0 || index >= static_cast<int>(Regions.size())) return;
  WindowManager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None,
                               {window_args::From(Regions[static_cast<std::size_t>(index)].region)});
}
