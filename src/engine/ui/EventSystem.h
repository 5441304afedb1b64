#pragma once
// Delivers pointer presses, moves and releases to the canvas UI. Injected events are queued and delivered at
// the start of the next frame (before the frame's updates), in the order injected.
//
// A press goes to the topmost graphic under the pointer that is a raycast target (canvases in drawing order,
// last drawn first; within a canvas, later in hierarchy first; RectMasks clip hits): its object, or the
// nearest ancestor with a pointer handler, gets OnPointerDown, and the same object gets OnPointerUp when the
// pointer is released, wherever that is. The nearest object at or above the hit with a drag handler gets
// OnBeginDrag once the pointer has moved DragThreshold canvas units (at once for handlers that use no
// threshold), then OnDrag with every move and OnEndDrag at the release.
#include "engine/Math.h"

namespace engine {

class Canvas;
class SceneObject;

// How an injected point is given.
enum class PointerSpace {
  Screen,  // window pixels, origin top-left, y down
  Canvas,  // reference-canvas units, origin top-left, y down (as scripts and scene dumps use)
};

struct RaycastHit {
  SceneObject* object = nullptr;  // the graphic's object
  Canvas* canvas = nullptr;       // the canvas it draws on
  Vector2 position;               // the point in canvas space (y up)
};

class EventSystem final {
 public:
  static void InjectPointerDown(Vector2 point, int pointerId = 0, PointerSpace space = PointerSpace::Screen);
  static void InjectPointerMove(Vector2 point, int pointerId = 0, PointerSpace space = PointerSpace::Screen);
  static void InjectPointerUp(Vector2 point, int pointerId = 0, PointerSpace space = PointerSpace::Screen);

  // The same, delivered at once (the queued events call these).
  static void PointerDown(Vector2 screenPixel, int pointerId = 0);
  static void PointerMove(Vector2 screenPixel, int pointerId = 0);
  static void PointerUp(Vector2 screenPixel, int pointerId = 0);

  // The topmost raycast-target graphic at a window pixel; an empty hit when there is none.
  [[nodiscard]] static RaycastHit Raycast(Vector2 screenPixel);
  [[nodiscard]] static bool IsPointerDown(int pointerId = 0);
  // Distance (canvas units) the pointer must move before a drag begins.
  static inline float DragThreshold = 20;

  // Forgets every pressed pointer (tests).
  static void Reset();
};

}  // namespace engine
