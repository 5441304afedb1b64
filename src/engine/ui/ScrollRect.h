#pragma once
// A scroll view: dragging moves Content inside Viewport, kept within bounds so that the content never leaves
// a gap at the start or the end; after a release it coasts and slows down. The viewport should carry a
// RectMask so the content is clipped to it.
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class SceneObject;

class ScrollRect : public Cloneable<ScrollRect>, public IDragHandler {
 public:
  Handle<SceneObject> Content;
  // The visible window; the scroll view's own object when not set.
  Handle<SceneObject> Viewport;
  bool Vertical = true;
  bool Horizontal = false;
  // Off: drags do not scroll (the content stays where it is).
  bool ScrollingEnabled = true;
  // Keep moving after a release, slowing down.
  bool Inertia = true;
  // Fraction of the speed left after one second of coasting.
  float DecelerationRate = 0.135f;
  // Canvas units a notch of the mouse wheel moves a vertical list; 0 ignores the wheel. Every shown scroll
  // view takes the wheel, which suits screens that show one list at a time.
  float WheelStep = 120;

  // 0..1 per axis: x 0 shows the left end, y 1 shows the top (the start of a vertical list).
  [[nodiscard]] Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  [[nodiscard]] Vector2 Velocity() const { return _velocity; }
  void StopMovement() { _velocity = {}; }

  // Moves the content by `delta` (canvas units) on the enabled axes, clamped.
  void ScrollBy(Vector2 delta);
  // Brings the content back within bounds (after the content or the viewport changed size).
  void Clamp();

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  [[nodiscard]] SceneObject* ViewportObject() const;
  // How far the content may move on each axis from where it is: [min, max] of an offset to add.
  void Limits(Vector2& minOffset, Vector2& maxOffset) const;
  bool _dragging = false;
  Vector2 _velocity{};
  Vector2 _dragMove{};  // moved by drags since the last update
};

}  // namespace engine
