#include "gui/windows/MainWindow.h"

#include "ads/Admob.h"
#include "content/ETypeRegion.h"
#include "content/Lang.h"
#include "core/Palette.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Calendar.h"
#include "engine/sys/Time.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"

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
  ShowDaily();
  Admob::LoadingBanner();
}

void MainWindow::ShowDaily() {
  const int today = engine::Calendar::Today();
  _shownDay = today;
  const PlayerDataModel* record = GameData::GetPlayerData();
  const DailyRecord daily = record ? record->daily : DailyRecord{};
  const bool played = daily.PlayedOn(today);
  if (engine::Text* date = _dailyDate.Get())
    date->SetText(std::to_string(engine::Calendar::FromDayNumber(today).day));
  if (engine::Text* streak = _dailyStreak.Get()) {
    const int days = daily.StreakOn(today);
    streak->Owner().SetActive(days > 0);
    streak->SetText(Lang::Get("daily_streak", std::to_string(days)));
  }
  if (engine::SceneObject* play = _dailyPlay.Get()) play->SetActive(!played);
  if (engine::Text* score = _dailyScore.Get()) {
    score->Owner().SetActive(played);
    score->SetText(std::to_string(daily.RightOn(today)) + "/" + std::to_string(DailyRecord::Questions));
  }
  for (std::size_t i = 0; i < _dailyMarks.size(); ++i) {
    engine::Image* mark = _dailyMarks[i].Get();
    if (!mark) continue;
    mark->Owner().SetActive(played);
    const bool right = (daily.marks >> i) & 1;
    mark->Color = right ? art::Success.day : art::Error.day;
  }
}

void MainWindow::Update() {
  if (engine::Calendar::Today() != _shownDay) ShowDaily();
  KeepOtherThemeReady(PrepareAfterSeconds);
  // This screen holds little of its own, and what it makes ready for the windows it leads to goes as soon
  // as one of them shows: half the renderer's budget again lets every one of them and the other theme be
  // made ready at 1080 x 1920 (some 56 MiB in all, with room to spare). This screen at rest is then the peak
  // of a session, about 90 MiB.
  engine::Platform::AllowAhead(AheadBytes);
  if (_prepared < 0 || !WindowManager) return;
  if (_prepared == 0 && (_shownSeconds += engine::Time::DeltaTime()) < PrepareAfterSeconds) return;
  // One window a frame, each once the renderer has made the one before ready, so that no still frame
  // of the window holds more than one window's laying out and a few milliseconds of baking.
  if (engine::Platform::PreparedWaiting() > 0) return;
  const std::string region = window_args::From(Regions[static_cast<std::size_t>(_lastRegion)].region);
  // A window drawn ahead holds its background and composites: none once the renderer's budget is nearly
  // taken, which would push out what was made for the likelier ones. The settings' flags, small, are
  // decoded whatever the room.
  const bool room = engine::Platform::RoomToPrepare();
  switch (_prepared++) {
    case 0:
      // The likeliest way on: the mode selection of the region chosen last (the first one at first).
      if (room) WindowManager->PrepareShowing(EWindowType::SelectModeWindow, {region});
      break;
    case 1:
      // The daily ten's card. The mode selection lays its own runs' first questions out (the views hold one
      // question's names at a time); the background is the one every run shows.
      if (room) WindowManager->PrepareShowing(EWindowType::GameWindow, {window_args::Daily});
      break;
    case 2:
      // The settings show thirteen flags cut from every page of the flag atlas: decoded on their first frame
      // they would hold the screen for a tenth of a second at 1080 x 1920.
      WindowManager->PrepareWindow(EWindowType::SettingsWindow);
      break;
    case 3:
      // The bar's day or night switch turns this very screen: three pictures decoded and every themed one
      // drawn anew.
      if (room) PrepareOtherTheme();
      break;
    case 4:
      if (room) WindowManager->PrepareShowing(EWindowType::SettingsWindow, {});
      break;
    case 5:
      // Without the room for the whole window, its pictures (the apps' seven, small) at least.
      if (room) {
        WindowManager->PrepareShowing(EWindowType::AppWindow, {});
      } else {
        WindowManager->PrepareWindow(EWindowType::AppWindow);
      }
      break;
    default:
      _prepared = -1;
  }
}

void MainWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_buttons);
  map.Remap(_dailyButton);
  map.Remap(_dailyDate);
  map.Remap(_dailyStreak);
  map.Remap(_dailyPlay);
  map.Remap(_dailyScore);
  map.Remap(_dailyMarks);
}

void MainWindow::Start() {
  if (UIButton* daily = _dailyButton.Get()) {
    daily->OnClick = [this](engine::SceneObject&) {
      if (WindowManager)
        WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {window_args::Daily});
    };
  }
  for (const auto& button : _buttons) {
    if (UIMenuButtonImage* b = button.Get()) {
      b->OnClick = [this](engine::SceneObject& clicked) { ClickMenuButton(clicked); };
    }
  }
}

void MainWindow::ClickMenuButton(engine::SceneObject& button) {
  const int index = IndexOfClicked(_buttons, button);
  if (!WindowManager || index < 0 || index >= static_cast<int>(Regions.size())) return;
  _lastRegion = index;
  WindowManager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None,
                               {window_args::From(Regions[static_cast<std::size_t>(index)].region)});
}
