#include "game/UIGrowingBand.h"

#include "engine/scene/SceneObject.h"

void UIGrowingBand::Fit() {
  engine::SceneObject* parent = Owner().Parent();
  if (!parent) return;
  _fittedFor = parent->Transform().Size();
  const float height = _fittedFor.y;
  const float extra = height > GrowFrom ? height - GrowFrom : 0;
  const float lower = height > GrowFrom ? From * GrowFrom + FromShare * extra : From * height;
  const float upper = (height > GrowFrom ? To * GrowFrom + ToShare * extra : To * height) - Top;
  engine::RectTransform& t = Transform();
  t.AnchorMin = {0, 0};
  t.AnchorMax = {1, 0};
  t.Pivot = {0.5f, 0};
  t.AnchoredPosition = {0, lower};
  t.SizeDelta = {0, upper > lower ? upper - lower : 0};
}

void UIGrowingBand::Update() {
  engine::SceneObject* parent = Owner().Parent();
  if (parent && !(parent->Transform().Size() == _fittedFor)) Fit();
}
