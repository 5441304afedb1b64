#pragma once
// A band across its parent between two fractions of the parent's height, as the question views are drawn for
// a phone, that shares a taller parent's extra height in its own way: up to `GrowFrom` units of height each
// edge stays at its fraction (a shorter screen keeps the proportions), beyond it each edge moves by its own
// share of the extra height, so that the answers can take less of a tall screen's height than of a phone's.
// Re-fitted before its first frame and whenever the parent's size changes.
#include "engine/Math.h"
#include "engine/scene/Component.h"

class UIGrowingBand final : public engine::Cloneable<UIGrowingBand> {
 public:
  // Scene-configured: the lower and upper edges as fractions of the parent's height, the room kept free
  // under the upper edge, the height up to which the fractions hold, and the share of the height beyond it
  // that moves each edge.
  float From = 0;
  float To = 1;
  float Top = 0;
  float GrowFrom = 0;
  float FromShare = 0;
  float ToShare = 1;

  // Fits the band to its parent now.
  void Fit();

  void Start() override { Fit(); }
  void Update() override;

 private:
  engine::Vector2 _fittedFor{-1, -1};
};
