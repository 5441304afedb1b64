#include "game/UIFitBox.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

void UIFitBox::Fit() {
  engine::SceneObject* parent = Owner().Parent();
  if (!parent) return;
  const engine::Vector2 outer = parent->Transform().Size();
  _fittedFor = outer;
  const engine::Vector2 free{std::max(0.0f, outer.x - Left - Right), std::max(0.0f, outer.y - Top - Bottom)};
  const float taller = std::max(0.0f, outer.y - GrowFrom);
  const engine::Vector2 size{MaxSize.x > 0 ? std::min(free.x, MaxSize.x + Growth.x * taller) : free.x,
                             MaxSize.y > 0 ? std::min(free.y, MaxSize.y + Growth.y * taller) : free.y};
  engine::RectTransform& t = Transform();
  t.AnchorMin = t.AnchorMax = {0, 0};
  t.Pivot = {0, 0};
  t.SizeDelta = size;
  t.AnchoredPosition = {Left + (free.x - size.x) * Alignment.x, Bottom + (free.y - size.y) * Alignment.y};
}

void UIFitBox::Update() {
  engine::SceneObject* parent = Owner().Parent();
  if (parent && !(parent->Transform().Size() == _fittedFor)) Fit();
}
