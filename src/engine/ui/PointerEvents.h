#pragma once
// Pointer events of the canvas UI. Mouse and touch both become pointer events: the topmost graphic under the
// pointer that is a raycast target picks the receiver (its object, or the nearest ancestor with a handler);
// the object that got the down also gets the up, wherever the pointer is released.
#include "engine/Math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // canvas space of the receiving canvas (y up)
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // movement since the last event
  SceneObject* pressTarget = nullptr;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Dragging, for sliders and scroll views: begin after the pointer moved a few units, then every move, then
// end at the release.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) {}
  virtual void OnDrag(const PointerEventData& eventData) = 0;
  virtual void OnEndDrag(const PointerEventData& eventData) {}
  // False: dragging starts with the press instead of after the pointer moved a few units (sliders).
  [[nodiscard]] virtual bool UseDragThreshold() const { return true; }
};

}  // namespace engine
