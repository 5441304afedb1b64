#include "engine/ui/SafeArea.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

Insets SafeAreaAnchor::CanvasInsets() const {
  const Insets pixels = Screen::ViewportSafeInsets();
  const Canvas* canvas = Owner().Root().GetComponent<Canvas>();
  const float f = canvas ? canvas->ScaleFactor() : CanvasScaler{}.ScaleFactor(Screen::Size());
  if (f <= 0) return {};
  return {pixels.left / f, pixels.top / f, pixels.right / f, pixels.bottom / f};
}

void SafeAreaAnchor::Apply(const Insets& insets) {
  RectTransform& t = Transform();
  if (!_captured) {
    _position = t.AnchoredPosition;
    _size = t.SizeDelta;
    _captured = true;
  }
  Vector2 position = _position;
  Vector2 size = _size;
  switch (Edge) {
    case SafeEdge::Top:
      position.y -= insets.top;
      break;
    case SafeEdge::Bottom:
      position.y += insets.bottom;
      break;
    case SafeEdge::Both:
      // The edges of a stretched rectangle lie at its position less its pivot's share of the size, and
      // plus the rest: the bottom edge rises by the bottom inset, the top edge sinks by the top one.
      size.y -= insets.top + insets.bottom;
      position.y += insets.bottom - t.Pivot.y * (insets.top + insets.bottom);
      break;
  }
  t.AnchoredPosition = position;
  t.SizeDelta = size;
}

void SafeAreaAnchor::Awake() {
  Apply(CanvasInsets());
}

void SafeAreaAnchor::OnEnable() {
  Apply(CanvasInsets());
}

void SafeAreaAnchor::Update() {
  Apply(CanvasInsets());
}

}  // namespace engine
