/*
 * Finds the UI object under a pointer and follows each press to its release. PointerDown raycasts
 * once and stores the targets by pointer id; PointerMove and PointerUp work from that state and do
 * not raycast again. Targets are held as handles because handlers may destroy objects between
 * events. The Inject methods post the same calls to the main thread, and the shared map has no
 * lock, so direct calls belong on that thread too.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// An entry exists while its pointer is pressed, even if the press hit nothing and the handles are
// empty. Both positions are in the units of `canvas`, not window pixels.
struct PointerState {
  Handle<SceneObject> pressTarget;
  Handle<SceneObject> dragTarget;
  Handle<Canvas> canvas;
  Vector2 pressPosition;
  Vector2 lastPosition;
  bool dragging = false;
};

std::map<int, PointerState>& Pointers() {
  static std::map<int, PointerState> pointers;
  return pointers;
}

bool Usable(const Component* c) {
  return c && c->IsActiveAndEnabled();
}

template <class I>
bool HasHandler(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (dynamic_cast<I*>(c.get()) && Usable(c.get())) return true;
  }
  return false;
}

// Calls `f` on every usable handler of interface I on `object`; the list may change while we walk.
template <class I, class F>
void ForHandlers(SceneObject* object, F&& f) {
  if (!object) return;
  std::vector<Handle<Component>> handlers;
  for (const auto& c : object->Components()) {
    if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
  }
  // Usability is checked right before each call, since an earlier handler may have disabled or
  // destroyed a later one.
  for (auto& h : handlers) {
    Component* c = h.Get();
    if (Usable(c)) f(*dynamic_cast<I*>(c));
  }
}

// Walks the canvas's subtree from the last-drawn object back to the first.
SceneObject* HitInTree(SceneObject& object, Vector2 p, bool isCanvasRoot) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
  if (!isCanvasRoot) {
    // A nested canvas that sorts on its own is searched on its own turn.
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting)
      return nullptr;
  }
  const RectMask* mask = object.GetComponent<RectMask>();
  // A point outside the mask rules out the children only; the object's own graphics are still
  // tested below.
  const bool childrenClipped = mask && mask->Enabled() && !object.Transform().WorldRect().Contains(p);
  if (!childrenClipped) {
    const auto& children = object.Children();
    // Children go last to first and before the object's own graphics, the reverse of drawing,
    // where a parent comes before its children.
    for (std::size_t i = children.size(); i-- > 0;) {
      if (SceneObject* hit = HitInTree(*children[i], p, false)) return hit;
    }
  }
  for (const auto& c : object.Components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->Enabled() && !g->IsDestroyed() && g->RaycastTarget && g->HitTest(p)) return &object;
  }
  return nullptr;
}

// Masks above the canvas root of a nested canvas also clip it.
bool ClippedAbove(const SceneObject& object, Vector2 p) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    const RectMask* mask = o->GetComponent<RectMask>();
    if (mask && mask->Enabled() && !o->Transform().WorldRect().Contains(p)) return true;
  }
  return false;
}

PointerEventData MakeData(const PointerState& s, int id, Vector2 position) {
  PointerEventData d;
  d.pointerId = id;
  d.position = position;
  d.pressPosition = s.pressPosition;
  // Callers must update lastPosition after this call, or the delta would be zero.
  d.delta = position - s.lastPosition;
  d.pressTarget = s.pressTarget.Get();
  return d;
}

Vector2 ToScreen(Vector2 point, PointerSpace space) {
  return space == PointerSpace::Canvas ? Canvas::ReferencePointToScreen(point) : point;
}

void BeginDrag(PointerState& s, const PointerEventData& d) {
  // Set before the handlers run, so that a release made from within OnBeginDrag still sends
  // OnEndDrag.
  s.dragging = true;
  ForHandlers<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnBeginDrag(d); });
}

}  // namespace

RaycastHit EventSystem::Raycast(Vector2 screenPixel) {
  const std::vector<Canvas*> canvases = Canvas::SortedCanvases();
  for (std::size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i];
    const Vector2 p = canvas->ScreenToCanvas(screenPixel);
    const Vector2 size = canvas->Size();
    // Skips to the next canvas down, whose size in its own units may differ.
    if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) continue;  // on the letterbox bars
    SceneObject& root = canvas->Owner();
    if (!canvas->IsRootCanvas() && ClippedAbove(root, p)) continue;
    if (SceneObject* hit = HitInTree(root, p, true)) return {hit, canvas, p};
  }
  return {};
}

void EventSystem::PointerDown(Vector2 screenPixel, int pointerId) {
  auto& pointers = Pointers();
  // A second press without a release (a lost event): release the first one where it was.
  if (auto it = pointers.find(pointerId); it != pointers.end()) {
    // lastPosition is in canvas units, so it is turned back into pixels for PointerUp. If the
    // canvas is gone, PointerUp ignores the pixel and uses lastPosition itself.
    Canvas* c = it->second.canvas.Get();
    PointerUp(c ? c->CanvasToScreen(it->second.lastPosition) : screenPixel, pointerId);
  }
  const RaycastHit hit = Raycast(screenPixel);
  PointerState& s = pointers[pointerId];
  s.canvas = hit.canvas;
  s.pressPosition = s.lastPosition = hit.position;
  // The entry stays, so IsPointerDown reports true, but without a canvas later moves do nothing.
  if (!hit.object) return;
  // The two searches are independent: a button inside a scrolling list can take the press while
  // the list takes the drag. An object with only a release handler also qualifies as press target.
  for (SceneObject* o = hit.object; o; o = o->Parent()) {
    if (HasHandler<IPointerDownHandler>(*o) || HasHandler<IPointerUpHandler>(*o)) {
      s.pressTarget = o;
      break;
    }
  }
  for (SceneObject* o = hit.object; o; o = o->Parent()) {
    if (HasHandler<IDragHandler>(*o)) {
      s.dragTarget = o;
      break;
    }
  }
  const PointerEventData d = MakeData(s, pointerId, hit.position);
  ForHandlers<IPointerDownHandler>(s.pressTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Handlers may have released or replaced this pointer's state.
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  PointerState& after = it->second;
  // One handler that wants no threshold starts the drag for all drag handlers on the object.
  bool immediate = false;
  ForHandlers<IDragHandler>(after.dragTarget.Get(),
                            [&](IDragHandler& h) { immediate |= !h.UseDragThreshold(); });
  if (immediate) BeginDrag(after, d);
}

void EventSystem::PointerMove(Vector2 screenPixel, int pointerId) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;  // no hover effects: moves matter only while pressed
  PointerState& s = it->second;
  Canvas* canvas = s.canvas.Get();
  if (!canvas) return;
  const Vector2 p = canvas->ScreenToCanvas(screenPixel);
  const PointerEventData d = MakeData(s, pointerId, p);
  s.lastPosition = p;
  if (!s.dragTarget.Get()) return;
  if (!s.dragging) {
    // Measured from the press, not the last move, so small steps add up. At the default threshold
    // of 20, an offset of (12, 16) is exactly 20 and starts the drag; (12, 15) is about 19.2 and
    // does not. The move that starts it also sends OnDrag.
    const Vector2 moved = p - s.pressPosition;
    if (std::hypot(moved.x, moved.y) < DragThreshold) return;
    BeginDrag(s, d);
  }
  ForHandlers<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Vector2 screenPixel, int pointerId) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  // The state is taken out before any handler runs, so handlers see the pointer as released and a
  // nested PointerUp finds nothing to release twice.
  PointerState s = std::move(it->second);
  Pointers().erase(it);
  Canvas* canvas = s.canvas.Get();
  const Vector2 p = canvas ? canvas->ScreenToCanvas(screenPixel) : s.lastPosition;
  const PointerEventData d = MakeData(s, pointerId, p);
  ForHandlers<IPointerUpHandler>(s.pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Sent after OnPointerUp, and only if the drag had begun.
  if (s.dragging) ForHandlers<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::InjectPointerDown(Vector2 point, int pointerId, PointerSpace space) {
  // The point is converted when the task runs, so canvas units follow the layout at delivery, not
  // at injection.
  Runtime::PostToMainThread([=] { PointerDown(ToScreen(point, space), pointerId); });
}

void EventSystem::InjectPointerMove(Vector2 point, int pointerId, PointerSpace space) {
  Runtime::PostToMainThread([=] { PointerMove(ToScreen(point, space), pointerId); });
}

void EventSystem::InjectPointerUp(Vector2 point, int pointerId, PointerSpace space) {
  Runtime::PostToMainThread([=] { PointerUp(ToScreen(point, space), pointerId); });
}

bool EventSystem::IsPointerDown(int pointerId) {
  return Pointers().contains(pointerId);
}

void EventSystem::Reset() {
  // Pressed handlers get neither OnPointerUp nor OnEndDrag.
  Pointers().clear();
}

}  // namespace engine
