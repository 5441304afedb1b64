#include "gui/windows/MainWindow.h"

#include "ads/Admob.h"
#include "content/ETypeRegion.h"
#include "engine/scene/SceneObject.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"

namespace {
constexpr int RegionCount = 6;  // Europe to Oceania, then the whole world
}

void MainWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  SetBackground("menu");
  PlayerDataModel* record = GameData::GetPlayerData();
  for (int region = 0; region < RegionCount && region < static_cast<int>(_buttons.size()); ++region) {
    int stars = 0;
    if (record) {
      const GameProgressModel& progress = record->progress.GetGameProgress(static_cast<ETypeRegion>(region));
      // Position i of the list stands for game type i and is worth i + 1 stars.
      for (std::size_t i = 0; i < progress.TypeGame.size(); ++i) {
        if (progress.TypeGame[i].IsWin) stars += static_cast<int>(i) + 1;
      }
    }
    if (UIMenuButtonImage* button = _buttons[region].Get()) button->Setup(StarsPerRegion, stars);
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
  if (!WindowManager) return;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    UIMenuButtonImage* b = _buttons[i].Get();
    if (b && &b->Owner() == &button) {
      WindowManager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None,
                                   {window_args::FromInt(static_cast<int>(i))});
      return;
    }
  }
}
