/*
 * Shows or hides the overlay image and sets its colour on both; without an image it does nothing.
 */
#include "gui/widgets/UIButtonPushEffect.h"

#include "core/Helper.h"
#include "engine/scene/SceneObject.h"

void UIButtonPushEffect::Start() {
  PushButton(false, true);
}

void UIButtonPushEffect::PushButton(bool push, bool isDay) {
  engine::Image* image = _pushImage.Get();
  if (!image) return;
  image->Owner().SetActive(push);
  image->Color = Helper::GetColorShadow(isDay);
}
