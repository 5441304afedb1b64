#include "gui/windows/UIMainMenu.h"

#include "ads/Admob.h"
#include "core/DaySwitcher.h"
#include "core/Helper.h"
#include "engine/platform/Platform.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"
#include "engine/ui/Input.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"

namespace {

// Indices into _sprites.
enum SpriteIndex : std::size_t {
  Like = 0,
  Back = 1,
  SoundOff = 2,
  SoundOn = 3,
  Night = 4,
  Day = 5,
  Home = 6,
  Settings = 7,
};
// Indices into _buttonImages.
enum ImageIndex : std::size_t {
  BackImage = 0,
  SoundImage = 1,
  ThemeImage = 2,
  SettingsImage = 4,
};

}  // namespace

void UIMainMenu::Setup(IWindowManager& manager) {
  _manager = &manager;
  CheckButtons();
}

void UIMainMenu::Start() {
  auto wire = [this](const engine::Handle<UIButton>& button, void (UIMainMenu::*handler)()) {
    if (UIButton* b = button.Get())
      b->OnClick = [this, handler](engine::SceneObject&) { (this->*handler)(); };
  };
  wire(_backButton, &UIMainMenu::ClickBackButton);
  wire(_soundButton, &UIMainMenu::ClickSoundButton);
  wire(_switchButton, &UIMainMenu::ClickSwitchButton);
  wire(_appButton, &UIMainMenu::ClickAppButton);
  wire(_settingsButton, &UIMainMenu::ClickSettingsButton);
}

void UIMainMenu::CheckButtons() {
  ShowFor(_manager ? _manager->GetWindowType() : EWindowType::None);
}

void UIMainMenu::PrepareShownFor(EWindowType window) {
  if (!_manager || window == _manager->GetWindowType()) return;
  ShowFor(window);
  // Hidden again, so that it is shown for the length of the drawing ahead alone.
  Show(false);
  engine::Platform::PrepareShown(Owner());
  CheckButtons();
}

void UIMainMenu::ShowFor(EWindowType w) {
  PlayerDataModel* record = GameData::GetPlayerData();
  Show(true);
  switch (w) {
    case EWindowType::SettingsWindow:
      SetPicture(BackImage, Home);
      SetPicture(SettingsImage, Like);
      break;
    case EWindowType::AppWindow:
      SetPicture(BackImage, Home);
      SetPicture(SettingsImage, Settings);
      break;
    case EWindowType::MainWindow:
      SetPicture(BackImage, Like);
      SetPicture(SettingsImage, Settings);
      break;
    case EWindowType::GameWindow:
      // The game window has a back and a settings button of its own.
      Show(false);
      break;
    case EWindowType::WinGameWindow:
    case EWindowType::LoseGameWindow:
      SetPicture(BackImage, Home);
      break;
    case EWindowType::None:
    case EWindowType::GameHelpWindow:
    case EWindowType::SelectModeWindow:
    case EWindowType::MainMenuWindow:
    case EWindowType::PracticeSummaryWindow:
      SetPicture(BackImage, Back);
      break;
  }
  if (record) _activeSound = record->activeSound;
  SetPicture(SoundImage, _activeSound ? SoundOn : SoundOff);
  SetPicture(ThemeImage, IsDayTheme() ? Day : Night);
  for (const auto& image : _buttonImages) {
    if (engine::Image* i = image.Get()) i->SetNativeSize();
  }
}

void UIMainMenu::Update() {
  if (!_manager || Admob::IsVideoOnScreen()) return;
  const EWindowType w = _manager->GetWindowType();
  // The windows the main window leads to show the bar with other pictures: drawn ahead once, when the main
  // window has been on screen as long as it waits before making those windows ready.
  if (w == EWindowType::MainWindow && _mainSeconds >= 0 &&
      (_mainSeconds += engine::Time::DeltaTime()) >= MainWindow::PrepareAfterSeconds) {
    _mainSeconds = -1;
    for (EWindowType next :
         {EWindowType::SelectModeWindow, EWindowType::SettingsWindow, EWindowType::AppWindow})
      PrepareShownFor(next);
  }
  // The game window hides the bar and has a back button of its own.
  if (w == EWindowType::MainWindow || w == EWindowType::GameWindow || w == EWindowType::None) return;
  if (!engine::Input::UseKeyDown(engine::Key::Escape)) return;
  // Through the button, so that the key looks and sounds like a tap on it.
  if (UIButton* back = _backButton.Get()) back->Press();
}

void UIMainMenu::ActiveSound(bool active) {
  if (PlayerDataModel* record = GameData::GetPlayerData()) record->activeSound = active;
  _activeSound = active;
  // Saved like every other setting, so that the choice survives quitting.
  GameData::SaveInTime();
  CheckButtons();
}

void UIMainMenu::ClickBackButton() {
  if (!_manager) return;
  if (IWindow* window = _manager->GetWindow(_manager->GetWindowType()); window && window->TakeBack()) return;
  switch (_manager->GetWindowType()) {
    case EWindowType::MainWindow:
      ClickLikeButton();
      break;
    case EWindowType::SettingsWindow: {
      // Settings opened from a run lead back into that run, as it was left.
      IWindow* settings = _manager->GetWindow(EWindowType::SettingsWindow);
      if (settings && settings->GetPrevWindow() == EWindowType::GameWindow) {
        _manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {window_args::Resume});
      } else {
        _manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
      }
      break;
    }
    case EWindowType::AppWindow:
      _manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
      break;
    default:
      _manager->GotoPrevWindow();
      break;
  }
}

void UIMainMenu::ClickSoundButton() {
  ActiveSound(!_activeSound);
}

void UIMainMenu::ClickSwitchButton() {
  if (DaySwitcher* switcher = DaySwitcher::Instance()) {
    switcher->IsDay = !switcher->IsDay;
    engine::Log::Info(std::string("theme := ") + (switcher->IsDay ? "day" : "night"));
  }
  GameData::SaveInTime();
  CheckButtons();
}

void UIMainMenu::ClickAppButton() {
  if (_manager) _manager->SetGameScreen(EWindowType::AppWindow, EWindowType::None, {});
}

void UIMainMenu::ClickSettingsButton() {
  if (!_manager) return;
  if (_manager->GetWindowType() == EWindowType::SettingsWindow) {
    ClickLikeButton();
  } else {
    _manager->SetGameScreen(EWindowType::SettingsWindow, EWindowType::None, {});
  }
}

void UIMainMenu::ClickLikeButton() {
  if (_settings.UrlToLikeGame.empty()) {
    engine::Log::Warning("No store address to open");
    return;
  }
  Helper::GotoURL(_settings.UrlToLikeGame);
}

void UIMainMenu::SetPicture(std::size_t image, std::size_t sprite) {
  if (image >= _buttonImages.size() || sprite >= _sprites.size()) return;
  if (engine::Image* i = _buttonImages[image].Get()) i->Sprite = _sprites[sprite];
}

void UIMainMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_buttonImages);
  map.Remap(_backButton);
  map.Remap(_soundButton);
  map.Remap(_switchButton);
  map.Remap(_appButton);
  map.Remap(_settingsButton);
}
