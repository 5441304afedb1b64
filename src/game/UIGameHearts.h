#pragma once
// The hearts of the heads-up display: a heart filled in proportion to the hearts left, with their number.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGameHearts final : public engine::Cloneable<UIGameHearts> {
 public:
  // Scene-configured: a filled image, and the count drawn on it.
  engine::Handle<engine::Image> _heartBackground;
  engine::Handle<engine::Text> _heartsCountText;

  // The count shows `curHearts` (nothing below 1); the heart is filled to `curHearts` / `maxHearts`, full
  // when a continued run has more hearts than it started with, empty when the run has none to start with.
  void SetText(int maxHearts, int curHearts);

  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_heartBackground);
    map.Remap(_heartsCountText);
  }
};
