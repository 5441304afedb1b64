#pragma once
// Chooses how the interface canvas scales: on a canvas lower than 1920 units (a screen wider than the
// reference shape) it follows the screen height alone, so the canvas keeps the reference height and gains
// width instead of squashing the layout.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

class GameScaleFix final : public engine::Cloneable<GameScaleFix> {
 public:
  // Scene-configured.
  engine::Handle<engine::Canvas> _canvas;

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_canvas); }
};
