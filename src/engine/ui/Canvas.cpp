/*
 * Fits root canvases to the viewport, lists canvases in sorting order and converts points between
 * canvas units and window pixels. The scale factor links these: Size divides the viewport by it,
 * Refresh writes that size into the root's transform, and the conversions multiply or divide by
 * it. Canvas points have y up from the bottom-left, while screen points have y down from the
 * top-left. The static functions walk the roots of the persistent and active scenes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
  return Owner().Parent() == nullptr;
}

float Canvas::ScaleFactor() const {
  // A nested canvas takes the scale of its root's canvas, so both share the same units. Its own
  // scaler counts only if the root object has no canvas.
  if (!IsRootCanvas()) {
    if (Canvas* root = Owner().Root().GetComponent<Canvas>()) return root->ScaleFactor();
  }
  if (const auto* scaler = Owner().GetComponent<CanvasScaler>()) return scaler->ScaleFactor(Screen::Size());
  return 1;
}

Vector2 Canvas::Size() const {
  const Vector2 screen = Screen::Size();
  const float f = ScaleFactor();
  return {screen.x / f, screen.y / f};
}

void Canvas::Refresh() {
  if (!IsRootCanvas()) return;
  RectTransform& t = Owner().Transform();
  const Vector2 size = Size();
  // With both anchors on one point, SizeDelta is the full size rather than an addition to the
  // parent's.
  t.AnchorMin = {0, 0};
  t.AnchorMax = {0, 0};
  t.SizeDelta = size;
  // The bottom-left corner sits at the origin, whatever the pivot.
  t.AnchoredPosition = {t.Pivot.x * size.x, t.Pivot.y * size.y};
  t.LocalScale = {1, 1, 1};
  t.LocalRotation = 0;
}

void Canvas::Awake() {
  Refresh();
}
void Canvas::OnEnable() {
  Refresh();
}
void Canvas::Update() {
  Refresh();
}

namespace {

void CollectCanvases(SceneObject& object, std::vector<Canvas*>& out) {
  // An inactive or destroyed object hides its whole subtree, but a disabled canvas only leaves
  // itself out: its children are still searched.
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  if (Canvas* c = object.GetComponent<Canvas>();
      c && c->Enabled() && (c->IsRootCanvas() || c->OverrideSorting)) {
    out.push_back(c);
  }
  for (const auto& child : object.Children()) CollectCanvases(*child, out);
}

template <class F>
void ForEachRoot(F&& f, bool activeFirst) {
  Scene& persistent = SceneManager::Persistent();
  Scene* active = SceneManager::Active();
  Scene* order[2] = {&persistent, active};
  if (activeFirst) std::swap(order[0], order[1]);
  for (Scene* s : order) {
    if (!s) continue;
    // The index and size are read afresh on each pass, so roots added by the callback do not
    // invalidate the loop.
    for (std::size_t i = 0; i < s->Roots().size(); ++i) f(*s->Roots()[i]);
  }
}

}  // namespace

std::vector<Canvas*> Canvas::SortedCanvases() {
  std::vector<Canvas*> canvases;
  ForEachRoot([&](SceneObject& root) { CollectCanvases(root, canvases); }, false);
  // The stable sort keeps ties in collection order: persistent scene before active, parent before
  // child.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
  return canvases;
}

void Canvas::RefreshAll() {
  ForEachRoot(
      [](SceneObject& root) {
        if (Canvas* c = root.GetComponent<Canvas>()) c->Refresh();
      },
      false);
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  const PixelRect v = Screen::Viewport();
  const float f = ScaleFactor();
  // The y axis flips here: with the viewport at y 100, height 1920 and scale 2, canvas y 10 lands
  // on pixel 2000.
  return {v.x + p.x * f, v.y + v.height - p.y * f};
}

Vector2 Canvas::ScreenToCanvas(Vector2 s) const {
  const PixelRect v = Screen::Viewport();
  const float f = ScaleFactor();
  return {(s.x - v.x) / f, (v.y + v.height - s.y) / f};
}

Canvas* Canvas::Reference() {
  Canvas* found = nullptr;
  ForEachRoot(
      [&](SceneObject& root) {
        // ForEachRoot cannot stop early, so later roots are skipped once one is found; the active
        // scene's roots come first.
        if (found || !root.ActiveInHierarchy() || root.IsDestroyed()) return;
        Canvas* c = root.GetComponent<Canvas>();
        if (c && root.GetComponent<CanvasScaler>()) found = c;
      },
      true);
  return found;
}

Vector2 Canvas::ReferencePointToScreen(Vector2 p) {
  // Reference points have y down from the top, hence the flip before CanvasToScreen flips again.
  // The result is v.y + p.y * f, as in the fallback below, which uses a default scaler when no
  // reference canvas exists.
  if (Canvas* c = Reference()) return c->CanvasToScreen({p.x, c->Size().y - p.y});
  const PixelRect v = Screen::Viewport();
  const float f = CanvasScaler{}.ScaleFactor(Screen::Size());
  return {v.x + p.x * f, v.y + p.y * f};
}

Vector2 Canvas::ScreenToReferencePoint(Vector2 s) {
  if (Canvas* c = Reference()) {
    const Vector2 p = c->ScreenToCanvas(s);
    return {p.x, c->Size().y - p.y};
  }
  const PixelRect v = Screen::Viewport();
  const float f = CanvasScaler{}.ScaleFactor(Screen::Size());
  return {(s.x - v.x) / f, (s.y - v.y) / f};
}

}  // namespace engine
