/*
 * Scrolls by moving the content's anchored position, with the permitted travel worked out afresh
 * from the world rectangles of content and viewport. Drags, the wheel and coasting all go through
 * ScrollBy, which keeps to those limits. Drag handlers add up the distance really moved, and
 * Update turns it into a smoothed velocity that carries on after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"
#include "engine/ui/Input.h"

namespace engine {

SceneObject* ScrollRect::ViewportObject() const {
  if (SceneObject* v = Viewport.Get()) return v;
  return &Owner();
}

void ScrollRect::Limits(Vector2& minOffset, Vector2& maxOffset) const {
  minOffset = maxOffset = {};
  SceneObject* content = Content.Get();
  if (!content) return;
  const Rect c = content->Transform().WorldRect();
  const Rect v = ViewportObject()->Transform().WorldRect();
  // Content longer than the view may move until an end meets the view's edge; shorter content stays at the
  // start (left, top).
  if (c.width > v.width) {
    // The two limits always lie c.width - v.width apart, so the minimum stays below the maximum,
    // as std::clamp requires.
    minOffset.x = v.XMax() - c.XMax();
    maxOffset.x = v.x - c.x;
  } else {
    minOffset.x = maxOffset.x = v.x - c.x;
  }
  if (c.height > v.height) {
    // For a view from y 0 to 100 and content from -200 to 100, the top ends meet: the minimum is 0
    // and the maximum 200, so the content can only move up.
    minOffset.y = v.YMax() - c.YMax();
    maxOffset.y = v.y - c.y;
  } else {
    minOffset.y = maxOffset.y = v.YMax() - c.YMax();
  }
}

namespace {

// Anchored positions are in the parent's space, so the world delta goes through the parent's
// inverse matrix: under a parent scaled by 2, a move of 10 becomes 5.
void MoveWorld(SceneObject& object, Vector2 worldDelta) {
  if (worldDelta.x == 0 && worldDelta.y == 0) return;
  Matrix2D toParent;
  if (SceneObject* parent = object.Parent()) toParent = parent->Transform().WorldMatrix().Inverse();
  // A direction, not a point: leave the translation out.
  const Vector2 local{toParent.a * worldDelta.x + toParent.c * worldDelta.y,
                      toParent.b * worldDelta.x + toParent.d * worldDelta.y};
  object.Transform().AnchoredPosition += local;
}

}  // namespace

void ScrollRect::ScrollBy(Vector2 delta) {
  SceneObject* content = Content.Get();
  if (!content) return;
  Vector2 lo, hi;
  Limits(lo, hi);
  // Within bounds the content moves freely up to an end; content already out of bounds is only ever brought
  // back in, never pushed further out.
  Vector2 move{};
  // Widening the range to include 0 means a delta never causes a jump. With limits 20 to 220 the
  // content is 20 out of bounds: a delta of -5 gives 0, and 5 moves it 5 back.
  if (Horizontal) move.x = std::clamp(delta.x, std::min(lo.x, 0.0f), std::max(hi.x, 0.0f));
  if (Vertical) move.y = std::clamp(delta.y, std::min(lo.y, 0.0f), std::max(hi.y, 0.0f));
  MoveWorld(*content, move);
}

void ScrollRect::Clamp() {
  SceneObject* content = Content.Get();
  if (!content) return;
  Vector2 lo, hi;
  Limits(lo, hi);
  Vector2 move{};
  // Clamping 0 gives the smallest correction: nothing when in bounds, and the full 20 at once for
  // limits 20 to 220.
  if (Horizontal) move.x = std::clamp(0.0f, lo.x, hi.x);
  if (Vertical) move.y = std::clamp(0.0f, lo.y, hi.y);
  MoveWorld(*content, move);
}

Vector2 ScrollRect::NormalizedPosition() const {
  SceneObject* content = Content.Get();
  // No content, like content that fits, reports the start: left and top.
  if (!content) return {0, 1};
  const Rect c = content->Transform().WorldRect();
  const Rect v = ViewportObject()->Transform().WorldRect();
  Vector2 n;
  n.x = c.width > v.width ? std::clamp((v.x - c.x) / (c.width - v.width), 0.0f, 1.0f) : 0.0f;
  n.y = c.height > v.height ? std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f) : 1.0f;
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  SceneObject* content = Content.Get();
  if (!content) return;
  const Rect c = content->Transform().WorldRect();
  const Rect v = ViewportObject()->Transform().WorldRect();
  Vector2 move{};
  // Inverts NormalizedPosition: for a view at y 0, heights 300 and 100 and n.y 0.25, the content's
  // bottom goes to -50. An axis whose content fits is left alone, and the Horizontal and Vertical
  // switches are not consulted.
  if (c.width > v.width) move.x = (v.x - std::clamp(n.x, 0.0f, 1.0f) * (c.width - v.width)) - c.x;
  if (c.height > v.height) move.y = (v.y - std::clamp(n.y, 0.0f, 1.0f) * (c.height - v.height)) - c.y;
  MoveWorld(*content, move);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (!ScrollingEnabled) return;
  _dragging = true;
  _velocity = {};
  _dragMove = {};
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!_dragging || !ScrollingEnabled) return;
  SceneObject* content = Content.Get();
  if (!content) return;
  const Vector2 before = content->Transform().WorldPosition();
  ScrollBy(eventData.delta);
  // Counts the movement achieved rather than the pointer's delta, so pushing against an end builds
  // up no speed. Several drag events may add up before one Update.
  _dragMove += content->Transform().WorldPosition() - before;
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  // Cleared even while scrolling is disabled, so the drag state cannot stick; the velocity is kept
  // for Update to coast with.
  _dragging = false;
}

void ScrollRect::Update() {
  if (const float wheel = Input::WheelDelta(); wheel != 0 && Vertical && ScrollingEnabled && WheelStep > 0) {
    _velocity = {};
    // Away from the player is up the list: the content moves down.
    ScrollBy({0, -wheel * WheelStep});
  }
  const float dt = Time::DeltaTime();
  if (dt <= 0) return;
  if (_dragging) {
    // Smoothed speed of the finger, for coasting after the release.
    const Vector2 speed = _dragMove * (1.0f / dt);
    // At a dt of 0.02 the velocity closes a fifth of the gap to the latest speed; from 0.1 s on it
    // takes that speed outright. A finger held still feeds in zeros, so the velocity fades before
    // release.
    const float k = std::min(1.0f, dt * 10);
    _velocity = _velocity + (speed - _velocity) * k;
    _dragMove = {};
    return;
  }
  if (!Inertia || !ScrollingEnabled) {
    _velocity = {};
    return;
  }
  if (_velocity.x == 0 && _velocity.y == 0) return;
  SceneObject* content = Content.Get();
  if (!content) return;
  // Raising the rate to dt makes the slowdown independent of frame rate: two half-second steps at
  // 0.135 leave about 0.367 each, together 0.135.
  _velocity = _velocity * std::pow(DecelerationRate, dt);
  // The decay alone would only approach zero, so speeds below 1 unit per second are cut off.
  if (std::abs(_velocity.x) < 1) _velocity.x = 0;
  if (std::abs(_velocity.y) < 1) _velocity.y = 0;
  const Vector2 want = _velocity * dt;
  const Vector2 before = content->Transform().WorldPosition();
  ScrollBy(want);
  const Vector2 moved = content->Transform().WorldPosition() - before;
  // Stop on an axis that ran into its end.
  if (std::abs(moved.x - want.x) > 0.01f) _velocity.x = 0;
  if (std::abs(moved.y - want.y) > 0.01f) _velocity.y = 0;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(Content);
  map.Remap(Viewport);
}

}  // namespace engine
