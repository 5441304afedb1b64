#pragma once
// Fits a panel into the canvas minus four margins, before its first frame and again every half second, so a
// rotation is followed within half a second.
#include "engine/scene/Component.h"

class UISetSizeComponent final : public engine::Cloneable<UISetSizeComponent> {
 public:
  // Scene-configured margins from the canvas edges.
  int Right = 0;
  int Left = 0;
  int Up = 0;
  int Bottom = 0;
  // Set: re-fits at the next frame and clears itself.
  bool _debugView = false;

  // Fits the panel now.
  void Refresh();

  void Start() override;
  void Update() override;

 private:
  float _time = 0;  // seconds since the last periodic re-fit
};
