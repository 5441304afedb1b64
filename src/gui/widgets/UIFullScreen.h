#pragma once
// Stretches a panel to the full canvas width, height or both, once, before its first frame.
#include "engine/scene/Component.h"

class UIFullScreen final : public engine::Cloneable<UIFullScreen> {
 public:
  // Scene-configured.
  bool FullVertical = true;
  bool FullHorizontal = true;

  void Start() override;
};
