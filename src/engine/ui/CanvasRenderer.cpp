#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

ClipRect ScreenBounds(const SceneObject& object, const Matrix2D& canvasToScreen) {
  const Rect r = object.Transform().WorldRect();
  const Vector2 a = canvasToScreen.Apply({r.x, r.y});
  const Vector2 b = canvasToScreen.Apply({r.XMax(), r.YMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

void CanvasRenderer::DrawFrame() {
  _renderer.BeginFrame();
  for (Canvas* canvas : Canvas::SortedCanvases()) DrawCanvas(*canvas);
  _renderer.EndFrame();
}

void CanvasRenderer::DrawCanvas(Canvas& canvas) {
  const PixelRect v = Screen::Viewport();
  const float f = canvas.ScaleFactor();
  // Canvas space (y up, origin bottom-left) to window pixels (y down, origin top-left of the window).
  const Matrix2D canvasToScreen{f, 0, 0, -f, v.x, v.y + v.height};
  ClipRect clip{v.x, v.y, v.x + v.width, v.y + v.height};
  SceneObject& root = canvas.Owner();
  // A nested canvas that sorts on its own is still clipped by the masks above it.
  for (SceneObject* o = root.Parent(); o; o = o->Parent()) {
    if (const RectMask* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
      clip = clip.Intersect(ScreenBounds(*o, canvasToScreen));
    }
  }
  if (clip.Empty()) return;
  DrawTree(root, canvasToScreen, clip, true);
}

void CanvasRenderer::DrawObject(SceneObject& object, const Matrix2D& canvasToScreen, const ClipRect& clip) {
  const Matrix2D s = canvasToScreen * object.Transform().WorldMatrix();
  const float ppu = std::sqrt(std::abs(s.a * s.d - s.b * s.c));
  const Shadow* shadow = nullptr;
  for (const auto& c : object.Components()) {
    if (auto* sh = dynamic_cast<const Shadow*>(c.get()); sh && sh->Enabled() && !sh->IsDestroyed()) {
      shadow = sh;
      break;
    }
  }
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    auto* g = dynamic_cast<Graphic*>(object.Components()[i].get());
    if (!g || !g->Enabled() || g->IsDestroyed()) continue;
    _mesh.Clear();
    g->PopulateMesh(_mesh, DrawInfo{ppu});
    if (_mesh.Empty()) continue;
    if (shadow) {
      const MeshShadow drop{shadow->EffectDistance, shadow->EffectColor, shadow->UseGraphicAlpha};
      _renderer.DrawMesh(_mesh, s, clip, &drop);
    } else {
      _renderer.DrawMesh(_mesh, s, clip, nullptr);
    }
  }
}

void CanvasRenderer::DrawTree(SceneObject& object, const Matrix2D& canvasToScreen, ClipRect clip,
                              bool isCanvasRoot) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  if (!isCanvasRoot) {
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting) return;
  }
  DrawObject(object, canvasToScreen, clip);
  if (object.ChildCount() == 0) return;
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
    clip = clip.Intersect(ScreenBounds(object, canvasToScreen));
    if (clip.Empty()) return;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    DrawTree(*object.Child(i), canvasToScreen, clip, false);
}

}  // namespace engine
