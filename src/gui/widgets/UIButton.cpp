/*
 * Turns a press and its release into a pressed look, a sound and a click. Start finds the two
 * companions among the object and its children; ActiveShadow drives both and accepts that either
 * is absent. PreparePressedLook drives them directly instead, which is why it makes no sound. A
 * theme stored by SwitchDayOrNight reaches the overlay with the next push, not at once.
 */
#include "gui/widgets/UIButton.h"

#include "engine/platform/Platform.h"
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
  // Done before the click, so the handler finds the button already raised and its own changes to
  // it come last.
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

void UIButton::PreparePressedLook() {
  if (!Owner().ActiveInHierarchy()) return;
  UIButtonShadow* shadowLook = _buttonShadow.Get();
  UIButtonPushEffect* overlayLook = _buttonPushEffect.Get();
  engine::Shadow* shadow = shadowLook ? shadowLook->ShadowEffect() : nullptr;
  engine::SceneObject* face = shadowLook ? shadowLook->_pressImage.Get() : nullptr;
  engine::Image* overlay = overlayLook ? overlayLook->_pushImage.Get() : nullptr;
  // Without a shadow effect the face does not move either, so with no overlay a press would change
  // nothing.
  if (!shadow && !overlay) return;
  // What a press writes, kept to be put back field by field (a release moves the face by a difference,
  // which need not land on the very same number).
  const engine::Vector2 distance = shadow ? shadow->EffectDistance : engine::Vector2{};
  const engine::Vector2 position = face ? face->Transform().AnchoredPosition : engine::Vector2{};
  // The push places the face at a z of 0, so its depth has to be saved as well.
  const float z = face ? face->Transform().LocalZ : 0;
  const bool overlayShown = overlay && overlay->Owner().ActiveSelf();
  const engine::Color overlayColor = overlay ? overlay->Color : engine::Color{};
  if (shadowLook) shadowLook->PushButton(true);
  if (overlayLook) overlayLook->PushButton(true, _isDay);
  // The pressed look must be in place during this call; all that follows undoes it.
  engine::Platform::PrepareShown(Owner());
  if (shadow) shadow->EffectDistance = distance;
  if (face) {
    face->Transform().AnchoredPosition = position;
    face->Transform().LocalZ = z;
  }
  if (overlay) {
    // Puts back the earlier state instead of hiding, so a button held down at this moment keeps
    // its overlay.
    overlay->Owner().SetActive(overlayShown);
    overlay->Color = overlayColor;
  }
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
