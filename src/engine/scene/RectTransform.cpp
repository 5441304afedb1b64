/*
 * Works out where a rectangle lies from its anchors, pivot and size delta, anew on each call, so a
 * change to a field or an ancestor shows at once. The methods ending in In hold the arithmetic for
 * a given parent rectangle; their counterparts fetch that rectangle by recursing up to the root.
 * World queries chain the local matrices from the root down and apply the result to the local
 * rectangle.
 */
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"

namespace engine {

void RectTransform::CopyFrom(const RectTransform& o) {
  AnchorMin = o.AnchorMin;
  AnchorMax = o.AnchorMax;
  Pivot = o.Pivot;
  AnchoredPosition = o.AnchoredPosition;
  SizeDelta = o.SizeDelta;
  LocalScale = o.LocalScale;
  LocalRotation = o.LocalRotation;
  LocalZ = o.LocalZ;
}

Rect RectTransform::ParentRect() const {
  if (SceneObject* parent = _owner->Parent()) return parent->Transform().GetRect();
  // A root has no parent to stretch over, so it gets a default Rect.
  return {};
}

Vector2 RectTransform::Size() const {
  return SizeIn(ParentRect());
}

Vector2 RectTransform::SizeIn(const Rect& pr) const {
  // With a parent 200 wide, anchors 0.25 to 0.75 and delta -20, the width is 200 * 0.5 - 20 = 80.
  return {pr.width * (AnchorMax.x - AnchorMin.x) + SizeDelta.x,
          pr.height * (AnchorMax.y - AnchorMin.y) + SizeDelta.y};
}

Rect RectTransform::GetRect() const {
  return GetRectIn(ParentRect());
}

Rect RectTransform::GetRectIn(const Rect& parentRect) const {
  const Vector2 size = SizeIn(parentRect);
  return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
  const Rect pr = ParentRect();
  // Solves SizeIn for the delta, using the parent's present size: if the anchors are apart, a
  // later parent resize changes the size again.
  SizeDelta = {size.x - pr.width * (AnchorMax.x - AnchorMin.x),
               size.y - pr.height * (AnchorMax.y - AnchorMin.y)};
}

Vector3 RectTransform::LocalPosition() const {
  return LocalPositionIn(ParentRect());
}

Vector3 RectTransform::LocalPositionIn(const Rect& pr) const {
  // The pivot picks a point between the anchors: parent x -100, width 200, anchors 0.5 to 1 and
  // pivot 0.5 give -100 + 200 * 0.75 = 50.
  const float rx = pr.x + pr.width * (AnchorMin.x + (AnchorMax.x - AnchorMin.x) * Pivot.x);
  const float ry = pr.y + pr.height * (AnchorMin.y + (AnchorMax.y - AnchorMin.y) * Pivot.y);
  return {rx + AnchoredPosition.x, ry + AnchoredPosition.y, LocalZ};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  const Vector3 current = LocalPosition();
  // Moving by the difference leaves the anchors alone, as their reference point does not depend on
  // AnchoredPosition.
  AnchoredPosition.x += position.x - current.x;
  AnchoredPosition.y += position.y - current.y;
  LocalZ = position.z;
}

void RectTransform::Stretch() {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  SizeDelta = {0, 0};
  AnchoredPosition = {0, 0};
}

Matrix2D RectTransform::LocalMatrix() const {
  return LocalMatrixIn(ParentRect());
}

Matrix2D RectTransform::LocalMatrixIn(const Rect& parentRect) const {
  const Vector3 p = LocalPositionIn(parentRect);
  const float radians = LocalRotation * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs * LocalScale.x, sn * LocalScale.x, -sn * LocalScale.y, cs * LocalScale.y, p.x, p.y};
}

Matrix2D RectTransform::WorldMatrix() const {
  if (SceneObject* parent = _owner->Parent()) return parent->Transform().WorldMatrix() * LocalMatrix();
  return LocalMatrix();
}

Vector2 RectTransform::WorldPosition() const {
  const Matrix2D m = WorldMatrix();
  return {m.tx, m.ty};
}

void RectTransform::SetWorldPosition(Vector2 p) {
  Vector2 local = p;
  // The parent's matrix is inverted, not this one's, because a local position is measured in the
  // parent's space.
  if (SceneObject* parent = _owner->Parent()) local = parent->Transform().WorldMatrix().Inverse().Apply(p);
  SetLocalPosition(Vector3{local.x, local.y, LocalZ});
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  const Matrix2D m = WorldMatrix();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
          m.Apply({r.XMax(), r.y})};
}

Rect RectTransform::WorldRect() const {
  const auto c = WorldCorners();
  // Starting from a real corner keeps the bounds right when every coordinate is negative.
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
  // Testing in local space respects rotation, where WorldRect would also take in the empty corners
  // of its bounds.
  const Vector2 local = WorldMatrix().Inverse().Apply(p);
  return GetRect().Contains(local);
}

}  // namespace engine
