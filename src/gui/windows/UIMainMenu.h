#pragma once
// The bar of five buttons above the windows of the main scene: back, sound, day or night, other apps and
// settings. After every window switch it adapts to the current window: hidden in the game window, back and
// settings pictures and actions by window (in the main window back is a like button that opens the store
// page, in the settings window the settings button is). It derives from Window only to show and hide
// itself; the manager does not list it.
#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/Window.h"
#include "player/AppSettings.h"

class UIMainMenu final : public engine::Cloneable<UIMainMenu, Window> {
 public:
  // Scene-configured: the button pictures by index (0 like, 1 back, 2 sound off, 3 sound on, 4 night,
  // 5 day, 6 home, 7 settings).
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
  // Scene-configured: the pictures on the buttons (0 back, 1 sound, 2 theme, 3 apps, 4 settings).
  std::vector<engine::Handle<engine::Image>> _buttonImages;
  engine::Handle<UIButton> _backButton;
  engine::Handle<UIButton> _soundButton;
  engine::Handle<UIButton> _switchButton;
  engine::Handle<UIButton> _appButton;
  engine::Handle<UIButton> _settingsButton;
  // Scene-configured: source of the store address.
  AppSettings _settings;

  using Window::Setup;
  // Stores the manager and draws the buttons for its current window. Not owned; it outlives the bar.
  void Setup(IWindowManager& manager);
  // Brings the bar up to date with the current window, the sound flag and the theme.
  void CheckButtons();
  // Draws the bar ahead, hidden, as it shows over `window` (engine::Platform::PrepareShown), and brings it
  // back to the current window: for the windows opened from one the bar is hidden over.
  void PrepareShownFor(EWindowType window);
  // Sets the sound flag of the player record, asks for a save and redraws.
  void ActiveSound(bool active);

  [[nodiscard]] bool IsActiveSound() const { return _activeSound; }
  [[nodiscard]] IWindowManager* Manager() const { return _manager; }

  // Wires the buttons.
  void Start() override;
  // The back key (Escape, the phone's back) does what the back button does, except in the main window,
  // where that button is the like button: a stray key there neither quits nor leaves the game.
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ClickBackButton();
  void ClickSoundButton();
  void ClickSwitchButton();
  void ClickAppButton();
  void ClickSettingsButton();
  void ClickLikeButton();
  // Shows the bar and its pictures as they are over `window`, or hides it.
  void ShowFor(EWindowType window);
  // Puts sprite `sprite` on button picture `image`; nothing when either index is out of range.
  void SetPicture(std::size_t image, std::size_t sprite);

  bool _activeSound = true;
  IWindowManager* _manager = nullptr;
  float _mainSeconds = 0;  // on the main window, until the bar's other looks are drawn ahead (-1 then)
};
