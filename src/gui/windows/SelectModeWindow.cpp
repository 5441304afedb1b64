#include "gui/windows/SelectModeWindow.h"

#include "content/Lang.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"

namespace {

// The title's text key for each region number.
constexpr const char* RegionKeys[] = {"region_europe", "region_asia",    "region_america",
                                      "region_africa", "region_oceania", "region_all"};

bool IsRegion(ETypeRegion region) {
  return static_cast<int>(region) >= 0 && static_cast<int>(region) <= static_cast<int>(ETypeRegion::All);
}

}  // namespace

void SelectModeWindow::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  Window::Setup(windowManager, args);
  if (!args.empty()) {
    if (std::optional<int> region = window_args::ToInt(args[0])) _region = static_cast<ETypeRegion>(*region);
  }
  // No region has been chosen yet (or an unknown one): there is no progress to show.
  if (!IsRegion(_region)) {
    engine::Log::Error("SelectModeWindow without a region := " +
                       (args.empty() ? std::string("no argument") : args[0]));
    windowManager.SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    return;
  }
  const int region = static_cast<int>(_region);
  SetBackground(window_args::FromInt(region + 1));
  if (Localized* title = _title.Get()) title->Key = RegionKeys[region];

  PlayerDataModel* record = GameData::GetPlayerData();
  const GameProgressModel* progress = record ? &record->progress.GetGameProgress(_region) : nullptr;
  for (std::size_t i = 0; i < _gameButtons.size(); ++i) {
    const TypeGameModel* entry = progress && i < progress->TypeGame.size() ? &progress->TypeGame[i] : nullptr;
    const int stars = static_cast<int>(i) + 1;
    if (UIMenuButtonImage* button = _gameButtons[i].Get())
      button->Setup(stars, entry && entry->IsWin ? stars : 0);
    if (i < _bestScores.size()) {
      if (engine::Text* best = _bestScores[i].Get()) {
        const bool hasScore = entry && entry->Score > 0;
        best->Owner().SetActive(hasScore);
        if (hasScore) best->SetText(Lang::Get("best_score_format", entry->Score));
      }
    }
  }
}

void SelectModeWindow::Start() {
  for (const auto& button : _gameButtons) {
    if (UIMenuButtonImage* b = button.Get()) {
      b->OnClick = [this](engine::SceneObject& clicked) { ClickGameButton(clicked); };
    }
  }
  if (UIMenuButtonImage* info = _infoButton.Get()) {
    info->OnClick = [this](engine::SceneObject&) { ClickInfoButton(); };
  }
}

void SelectModeWindow::ClickGameButton(engine::SceneObject& button) {
  if (!WindowManager) return;
  for (std::size_t i = 0; i < _gameButtons.size(); ++i) {
    UIMenuButtonImage* b = _gameButtons[i].Get();
    if (b && &b->Owner() == &button) {
      WindowManager->SetGameScreen(
          EWindowType::GameWindow, EWindowType::None,
          {window_args::FromInt(static_cast<int>(i)), window_args::FromInt(static_cast<int>(_region))});
      return;
    }
  }
}

void SelectModeWindow::ClickInfoButton() {
  if (WindowManager) WindowManager->SetGameScreen(EWindowType::GameHelpWindow, EWindowType::None, {});
}

void SelectModeWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_gameButtons);
  map.Remap(_infoButton);
  map.Remap(_title);
  map.Remap(_bestScores);
}
