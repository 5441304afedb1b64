/*
 * Each setter looks its piece up through a scene handle at the time of the call and does nothing
 * when there is none, so a tile works with pieces missing. A picture that is absent also switches
 * its image off.
 */
#include "gui/windows/UIButtonAppIcon.h"

#include "gui/widgets/ISwitcherDayOrNight.h"

void UIButtonAppIcon::SetImage(std::shared_ptr<engine::Sprite> buttonImage) {
  engine::Image* image = _image.Get();
  if (!image) return;
  image->Sprite = std::move(buttonImage);
  image->SetEnabled(image->Sprite != nullptr);
  if (image->Sprite) image->SetNativeSize();
}

void UIButtonAppIcon::SetColor(engine::Color color) {
  if (engine::Image* image = _image.Get()) image->Color = color;
}

void UIButtonAppIcon::SetText(const std::string& text) {
  if (engine::Text* label = _text.Get()) label->SetText(text);
}

void UIButtonAppIcon::ActiveShadow(bool active) {
  if (engine::Shadow* shadow = _shadow.Get()) shadow->SetEnabled(active);
}

void UIButtonAppIcon::ActiveSwitchDayNight(bool active) {
  UISwitchDayImages* themed = _switchDay.Get();
  if (!themed) return;
  // White for both themes tints nothing, so the pictures keep their own colours. Passing true
  // later puts no earlier colours back.
  if (!active) themed->SetColors(engine::Color::White(), engine::Color::White());
  themed->SwitchDayOrNight(IsDayTheme());
}

void UIButtonAppIcon::RemapReferences(const engine::CloneMap& map) {
  UIButton::RemapReferences(map);
  map.Remap(_image);
  map.Remap(_switchDay);
  map.Remap(_shadow);
  map.Remap(_text);
}
