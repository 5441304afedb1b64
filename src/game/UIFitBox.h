#pragma once
// A layout box of the game screen: takes its parent's rectangle less its margins, but no more than a
// largest size, placed within the space left by its alignment. It lets the question views use the whole
// height of a short canvas and keep their proportions on a tall one. Re-fitted before its first frame and
// whenever the parent's size changes.
#include "engine/Math.h"
#include "engine/scene/Component.h"

class UIFitBox final : public engine::Cloneable<UIFitBox> {
 public:
  // Scene-configured, in canvas units. A largest size of 0 on an axis leaves that axis unbounded.
  float Left = 0;
  float Right = 0;
  float Top = 0;
  float Bottom = 0;
  engine::Vector2 MaxSize{0, 0};
  // Scene-configured: how much the largest size grows for each unit the parent is taller than `GrowFrom`,
  // so that a tall screen's box may be larger than a phone's while a phone's stays as it was drawn.
  engine::Vector2 Growth{0, 0};
  float GrowFrom = 0;
  // Where the box sits in the free space: 0 left or bottom, 0.5 centre, 1 right or top.
  engine::Vector2 Alignment{0.5f, 0.5f};

  // Fits the box to its parent now.
  void Fit();

  void Start() override { Fit(); }
  void Update() override;

 private:
  engine::Vector2 _fittedFor{-1, -1};
};
