#include "gui/widgets/UIBannerClearance.h"

#include <algorithm>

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
  const engine::Insets insets =
      _safeEdge ? engine::SafeAreaAnchor::CanvasInsetsOf(Owner()) : engine::Insets{};
  if (parentSize == _appliedFor && insets == _insetsFor && _mode == _modeFor && _clearance == _clearanceFor &&
      _safeEdge == _safeEdgeFor && _ceiling == _ceilingFor)
    return;
  _appliedFor = parentSize;
  _insetsFor = insets;
  _modeFor = _mode;
  _clearanceFor = _clearance;
  _safeEdgeFor = _safeEdge;
  _ceilingFor = _ceiling;
  engine::Vector2 position = _position;
  engine::Vector2 size = _size;
  if (_safeEdge == engine::SafeEdge::Top) {
    position.y -= insets.top;
  } else if (_safeEdge == engine::SafeEdge::Both) {
    // The top edge sinks by the top inset, the bottom edge stays where the banner rule below puts it: the
    // bottom edge lies at the position less the pivot's share of the size, so the position gives up that
    // share of the inset.
    size.y -= insets.top;
    position.y -= insets.top * t.Pivot.y;
  }
  const float canvasWidth = engine::CanvasScaler::CanvasSizeOf(Owner()).x;
  // The bottom edge as designed, measured from the parent's bottom edge.
  const float bottom = t.AnchorMin.y * parentSize.y + position.y - t.Pivot.y * size.y;
  const float below = _safeEdge && _safeEdge != engine::SafeEdge::Top
                          ? std::max(BannerHeight(canvasWidth), insets.bottom)
                          : BannerHeight(canvasWidth);
  const float needed = below + _clearance;
  const float raise = needed > bottom ? needed - bottom : 0;
  if (_mode == EMode::Lift) {
    t.AnchoredPosition = {position.x, position.y + raise};
    t.SizeDelta = size;
    if (_ceiling) {
      float scale = 1;
      const float height = (t.AnchorMax.y - t.AnchorMin.y) * parentSize.y + size.y;
      const float lifted = bottom + raise;
      const float ceiling = parentSize.y - *_ceiling - insets.top;
      if (height > 0 && lifted + height > ceiling && ceiling > lifted) scale = (ceiling - lifted) / height;
      // Scaling works about the pivot: move the pivot down by its share of the height given up, so the
      // bottom edge stays where the banner rule put it.
      t.AnchoredPosition.y -= t.Pivot.y * height * (1 - scale);
      t.LocalScale = {scale, scale, 1};
    }
  } else {
    t.SizeDelta = {size.x, size.y - raise};
    t.AnchoredPosition = {position.x, position.y + raise * (1 - t.Pivot.y)};
  }
}
