#pragma once
// The placement of a scene object on its canvas: anchors in the parent's rectangle, a pivot, a size, a local
// position, scale and rotation. Every scene object owns exactly one. Canvas space has y growing upwards.
#include <array>

#include "engine/Math.h"

namespace engine {

class SceneObject;

class RectTransform final {
 public:
  explicit RectTransform(SceneObject& owner) : _owner(&owner) {}
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;
  // Copies the placement values, not the owner.
  void CopyFrom(const RectTransform& other);

  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  // Position of the pivot relative to the anchor reference point.
  Vector2 AnchoredPosition{};
  // Size minus the part that the anchors stretch over.
  Vector2 SizeDelta{100, 100};
  Vector3 LocalScale{1, 1, 1};
  float LocalRotation = 0;  // degrees, counter-clockwise
  float LocalZ = 0;

  // The rectangle in local space, relative to the pivot.
  [[nodiscard]] Rect GetRect() const;
  [[nodiscard]] Vector2 Size() const;
  // Sets the size whatever the anchors are (the size delta absorbs the difference).
  void SetSize(Vector2 size);
  void SetSize(float width, float height) { SetSize(Vector2{width, height}); }

  // Position of the pivot in the parent's local space, relative to the parent's pivot.
  [[nodiscard]] Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);
  void SetLocalPosition(float x, float y) { SetLocalPosition(Vector3{x, y, LocalZ}); }

  // Anchors all four sides to the parent's edges with no margin.
  void Stretch();

  [[nodiscard]] Matrix2D LocalMatrix() const;
  // GetRect and LocalMatrix for a parent whose rectangle is `parentRect`: a walk down the hierarchy has it at
  // hand, where each of them would work it out again from the root.
  [[nodiscard]] Rect GetRectIn(const Rect& parentRect) const;
  [[nodiscard]] Matrix2D LocalMatrixIn(const Rect& parentRect) const;
  // From local space to canvas space (the space of the root of the hierarchy).
  [[nodiscard]] Matrix2D WorldMatrix() const;
  // Pivot in canvas space.
  [[nodiscard]] Vector2 WorldPosition() const;
  void SetWorldPosition(Vector2 p);
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vector2, 4> WorldCorners() const;
  // Axis-aligned bounds of the corners in canvas space.
  [[nodiscard]] Rect WorldRect() const;
  [[nodiscard]] bool ContainsWorldPoint(Vector2 p) const;

  [[nodiscard]] SceneObject& Owner() const { return *_owner; }

 private:
  [[nodiscard]] Rect ParentRect() const;
  [[nodiscard]] Vector2 SizeIn(const Rect& parentRect) const;
  [[nodiscard]] Vector3 LocalPositionIn(const Rect& parentRect) const;
  SceneObject* _owner;
};

}  // namespace engine
