#include "gui/widgets/UIButton.h"

#include "engine/scene/SceneObject.h"
#include "gui/widgets/SoundController.h"
#include "gui/widgets/UIButtonPushEffect.h"
#include "gui/widgets/UIButtonShadow.h"

void UIButton::Start() {
  _buttonShadow = Owner().GetComponentInChildren<UIButtonShadow>();
  _buttonPushEffect = Owner().GetComponentInChildren<UIButtonPushEffect>();
}

void UIButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_buttonShadow);
  map.Remap(_buttonPushEffect);
}

void UIButton::OnPointerDown(const engine::PointerEventData&) {
  if (!_activeButton) return;
  ActiveShadow(true);
}

void UIButton::OnPointerUp(const engine::PointerEventData&) {
  if (!_activeButton) return;
  ActiveShadow(false);
  // No test that the pointer is still over the button: every press that began
  // here ends in a click.
  if (OnClick) OnClick(Owner());
}

void UIButton::Press() {
  const engine::PointerEventData none{};
  OnPointerDown(none);
  OnPointerUp(none);
}

void UIButton::ActiveShadow(bool active) {
  if (UIButtonShadow* shadow = _buttonShadow.Get()) shadow->PushButton(active);
  if (UIButtonPushEffect* effect = _buttonPushEffect.Get()) effect->PushButton(active, _isDay);
  if (active) SoundController::PlaySound(_soundOnClick);
}

void UIButton::SwitchDayOrNight(bool isDay) {
  _isDay = isDay;
}

void UIButton::SetPosition(engine::Vector3 pos) {
  Transform().SetLocalPosition(pos);
}

engine::Vector3 UIButton::GetPosition() const {
  return Transform().LocalPosition();
}

void UIButton::Show(bool show) {
  Owner().SetActive(show);
}
