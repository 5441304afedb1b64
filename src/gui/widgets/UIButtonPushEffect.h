#pragma once
// The overlay half of a button's pressed look: a translucent white image shown
// only while pressed.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

class UIButtonPushEffect final : public engine::Cloneable<UIButtonPushEffect> {
 public:
  // Scene-configured; may be absent.
  engine::Handle<engine::Image> _pushImage;

  // Shows the overlay when `push`, hides it otherwise; the colour is the same
  // in both themes.
  void PushButton(bool push, bool isDay);

  // Hides the overlay.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_pushImage); }
};
