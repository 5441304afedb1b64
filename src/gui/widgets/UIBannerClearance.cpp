#include "gui/widgets/UIBannerClearance.h"

#include "engine/ads/AdNetwork.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

float UIBannerClearance::BannerHeight(float canvasWidth) {
  const engine::ads::AdSize banner = engine::ads::AdSize::Banner;
  return canvasWidth * static_cast<float>(banner.Height) / static_cast<float>(banner.Width);
}

void UIBannerClearance::OnEnable() {
  Apply();
}

void UIBannerClearance::Update() {
  Apply();
}

void UIBannerClearance::Apply() {
  engine::RectTransform& t = Owner().Transform();
  if (!_captured) {
    _captured = true;
    _position = t.AnchoredPosition;
    _size = t.SizeDelta;
  }
  const engine::SceneObject* parent = Owner().Parent();
  const engine::Vector2 parentSize = parent ? parent->Transform().Size() : engine::Vector2{};
  if (parentSize == _appliedFor) return;
  _appliedFor = parentSize;
  const float canvasWidth = engine::CanvasScaler::CanvasSizeOf(Owner()).x;
  // The bottom edge as designed, measured from the parent's bottom edge.
  const float bottom = t.AnchorMin.y * parentSize.y + _position.y - t.Pivot.y * _size.y;
  const float needed = BannerHeight(canvasWidth) + _clearance;
  const float raise = needed > bottom ? needed - bottom : 0;
  if (_mode == EMode::Lift) {
    t.AnchoredPosition = {_position.x, _position.y + raise};
    t.SizeDelta = _size;
  } else {
    t.SizeDelta = {_size.x, _size.y - raise};
    t.AnchoredPosition = {_position.x, _position.y + raise * (1 - t.Pivot.y)};
  }
}
