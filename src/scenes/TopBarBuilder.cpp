/*
 * Builds the menu bar along the top and returns its menu component, wired to the buttons made
 * here. One loop places each button, stores it in the menu's field for it and adds a themed icon
 * to its face.
 */
#include "engine/io/Resources.h"
#include "gui/windows/UIMainMenu.h"
#include "scenes/MenuBuilders.h"
#include "scenes/WindowKit.h"

using namespace windowkit;

namespace {

constexpr float BarHeight = 200;
constexpr float ButtonSize = 144;
constexpr float Margin = 40;
// Measured from centre to centre: buttons of 144 leave gaps of 20.
constexpr float Spacing = 164;

}  // namespace

// Five round buttons along the top: back on the left, then sound, theme, apps and settings on the right.
UIMainMenu* BuildTopBar(engine::SceneObject* parent) {
  engine::SceneObject* bar = Node("MainMenu", parent, AcrossTop(BarHeight));
  PinToSafeArea(*bar, engine::SafeEdge::Top);
  auto* menu = bar->AddComponent<UIMainMenu>();

  // The three arrays run in parallel, so a change of order or length must be made in all of them
  // and in the loop's count.
  const char* names[] = {"BackButton", "SoundButton", "SwitchButton", "AppButton", "SettingsButton"};
  const char* icons[] = {"icon_back", "icon_sound_on", "icon_day", "icon_apps", "icon_settings"};
  engine::Handle<UIButton>* slots[] = {&menu->_backButton, &menu->_soundButton, &menu->_switchButton,
                                       &menu->_appButton, &menu->_settingsButton};
  for (int i = 0; i < 5; ++i) {
    // Back at the left edge; the other four from the right edge inwards, settings outermost.
    const engine::Vector2 size{ButtonSize, ButtonSize};
    // Settings (i = 4) gets 40 + 72 = 112 from the right edge, sound (i = 1) gets 112 + 3 * 164 =
    // 604.
    const Place place = i == 0 ? Row::FromLeft(Margin + ButtonSize / 2, size)
                               : Row::FromRight(Margin + ButtonSize / 2 + Spacing * (4 - i), size);
    auto button = MakeButton<UIButton>(names[i], bar, place, "Sprites/UI/button_round", palette::Face);
    *slots[i] = button.button;
    engine::Image* icon = Picture("Icon", button.face, {{0.5f, 0.5f}, {0, 0}, {96, 96}},
                                  std::string("Sprites/UI/") + icons[i], palette::Primary);
    menu->_buttonImages.emplace_back(icon);
  }

  // The menu's list keeps this order: icon_sound_off is at index 2, icon_day at 5.
  const char* sprites[] = {"icon_like",  "icon_back", "icon_sound_off", "icon_sound_on",
                           "icon_night", "icon_day",  "icon_home",      "icon_settings"};
  for (const char* sprite : sprites) {
    menu->_sprites.push_back(engine::Resources::LoadSprite(std::string("Sprites/UI/") + sprite));
  }
  menu->_settings = AppSettings::Get();
  return menu;
}
