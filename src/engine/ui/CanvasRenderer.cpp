/*
 * Turns the canvas tree into a flat list of draw commands, then draws that list or has the
 * renderer prepare it. DrawFrame records the sorted canvases, hashes the result and skips drawing
 * when the hash matches the last drawn one. Prepare and PrepareListed use the same recording
 * functions inside RecordApart, which sets the frame's record aside and puts it back. Commands
 * name meshes by index, so _commands, _meshes and _meshCount belong together and must be reset or
 * swapped as one.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

// Two corners are enough because canvasToScreen only scales and shifts. It also flips y, hence the
// min and max: with factor 2 and a viewport 1000 high at the window's top, canvas y 100 to 200
// becomes 800 to 600, and the result must run from 600 to 800.
ClipRect ScreenBounds(const SceneObject& object, const Matrix2D& canvasToScreen) {
  const Rect r = object.Transform().WorldRect();
  const Vector2 a = canvasToScreen.Apply({r.x, r.y});
  const Vector2 b = canvasToScreen.Apply({r.XMax(), r.YMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

bool CanvasRenderer::DrawFrame(DrawWhen when) {
  _meshCount = 0;
  _commands.clear();
  for (Canvas* canvas : Canvas::SortedCanvases()) RecordCanvas(*canvas);
  const std::uint64_t fingerprint = Fingerprint();
  // _drewOnce keeps the initial zero in _lastFingerprint from counting as a drawn picture. The
  // renderer can also demand a frame although the fingerprint is unchanged.
  if (when == DrawWhen::Changed && _drewOnce && fingerprint == _lastFingerprint &&
      !_renderer.WantsAnotherFrame()) {
    _renderer.SkipFrame();
    return false;
  }
  // Every mesh is announced in a pass of its own, so the renderer has heard of the whole frame
  // before BeginFrame.
  for (const Command& c : _commands) _renderer.WillDraw(_meshes[c.mesh]);
  _renderer.BeginFrame();
  for (const Command& c : _commands)
    _renderer.DrawMesh(_meshes[c.mesh], c.toScreen, c.clip, c.hasShadow ? &c.shadow : nullptr);
  _renderer.EndFrame();
  // Stored after DrawWhen::Always draws too, so a later Changed call compares with the newest
  // picture.
  _lastFingerprint = fingerprint;
  _drewOnce = true;
  return true;
}

namespace {

// A 64-bit fingerprint of everything that decides the picture, fed word by word.
class Fingerprinter {
 public:
  void Add(std::uint64_t word) {
    // The running state is mixed into each step, so the order of the words counts as well as their
    // values.
    _h ^= word + 0x9E3779B97F4A7C15ull + (_h << 6) + (_h >> 2);
    _h *= 0xBF58476D1CE4E5B9ull;
    _h ^= _h >> 31;
  }
  void Add(float value) {
    // Bit patterns are hashed, not numeric values: 0.0 and -0.0 count as different, which costs at
    // most a needless draw.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<std::uint64_t>(bits));
  }
  void Add(const Color& c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  void Add(const Matrix2D& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) Add(v);
  }
  // Plain data of `size` bytes (vertices, indices), in 8-byte words.
  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Add(word);
    }
    // The tail is padded with zeros and combined with the size, so data differing only in trailing
    // zero bytes still feeds different words. Three indices are 12 bytes: one full word, then the
    // last 4 bytes XORed with 12.
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes + i, size - i);
    Add(rest ^ size);
  }
  [[nodiscard]] std::uint64_t Value() const { return _h; }

 private:
  std::uint64_t _h = 0xCBF29CE484222325ull;
};

}  // namespace

// Whatever newly affects the picture must be added here as well; otherwise DrawFrame with
// DrawWhen::Changed keeps showing the old one.
std::uint64_t CanvasRenderer::Fingerprint() const {
  Fingerprinter f;
  const PixelRect v = Screen::Viewport();
  for (float x : {v.x, v.y, v.width, v.height}) f.Add(x);
  const Vector2 window = Screen::WindowSize();
  f.Add(window.x);
  f.Add(window.y);
  f.Add(_renderer.BarColor);
  f.Add(_renderer.BackgroundColor);
  f.Add(static_cast<std::uint64_t>(_renderer.BakeInComposites));
  // A picture that was not drawn because its file was still coming is drawn once a file has come.
  f.Add(TexturePage::FilesArrived());
  for (const Command& c : _commands) {
    const Mesh& m = _meshes[c.mesh];
    // A page is known by its id and the version of its pixels (a text drawn anew, a picture decoded again).
    f.Add(m.texture ? m.texture->Id() : 0);
    f.Add(m.texture ? static_cast<std::uint64_t>(m.texture->Version()) : 0);
    f.AddBytes(m.vertices.data(), m.vertices.size() * sizeof(MeshVertex));
    f.AddBytes(m.indices.data(), m.indices.size() * sizeof(std::uint32_t));
    f.Add(c.toScreen);
    for (float x : {c.clip.x0, c.clip.y0, c.clip.x1, c.clip.y1}) f.Add(x);
    f.Add(static_cast<std::uint64_t>(c.hasShadow));
    if (c.hasShadow) {
      f.Add(c.shadow.offset.x);
      f.Add(c.shadow.offset.y);
      f.Add(c.shadow.color);
      f.Add(static_cast<std::uint64_t>(c.shadow.useGraphicAlpha));
    }
  }
  return f.Value();
}

void CanvasRenderer::RecordCanvas(Canvas& canvas) {
  const PixelRect v = Screen::Viewport();
  // With factor 2 and a viewport at (0, 100) that is 1000 high, canvas point (10, 20) lands on
  // window pixel (20, 1060): 0 + 2 * 10 and 100 + 1000 - 2 * 20.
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
  RecordTree(root, canvasToScreen, clip, true);
}

void CanvasRenderer::RecordObject(SceneObject& object, const Matrix2D& canvasToScreen, const ClipRect& clip,
                                  const Matrix2D& world) {
  const Matrix2D s = canvasToScreen * world;
  // The square root of the determinant's size is the geometric mean of the two axis scales,
  // unaffected by rotation or the y flip. Scales of 2 and -8 give sqrt(16) = 4 pixels per unit.
  const float ppu = std::sqrt(std::abs(s.a * s.d - s.b * s.c));
  // The first enabled shadow is used for every graphic on the object, including graphics that come
  // before it in the component list.
  const Shadow* shadow = nullptr;
  for (const auto& c : object.Components()) {
    if (auto* sh = ComponentAs<const Shadow>(c.get()); sh && sh->Enabled() && !sh->IsDestroyed()) {
      shadow = sh;
      break;
    }
  }
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    auto* g = ComponentAs<Graphic>(object.Components()[i].get());
    if (!g || !g->Enabled() || g->IsDestroyed()) continue;
    // The pool grows only when all its slots are taken. Growth may move the meshes, which is why a
    // command stores an index and not a pointer.
    if (_meshCount == _meshes.size()) _meshes.emplace_back();
    Mesh& mesh = _meshes[_meshCount];
    mesh.Clear();
    g->PopulateMesh(mesh, DrawInfo{ppu});
    // _meshCount has not advanced yet, so the next graphic reuses the slot of an empty mesh.
    if (mesh.Empty()) continue;
    Command command{_meshCount++, s, clip, false, {}};
    if (shadow) {
      command.hasShadow = true;
      command.shadow = {shadow->EffectDistance, shadow->EffectColor, shadow->UseGraphicAlpha};
    }
    _commands.push_back(command);
  }
}

void CanvasRenderer::RecordTree(SceneObject& object, const Matrix2D& canvasToScreen, ClipRect clip,
                                bool isCanvasRoot, bool asShown, const Placed* parent) {
  if (object.IsDestroyed()) return;
  if (!asShown && !object.ActiveInHierarchy()) return;
  // In a frame, a canvas sorted on its own is left to its own RecordCanvas call, or it would be
  // drawn twice. An asShown walk has no such second call, so it goes on into it.
  if (!isCanvasRoot && !asShown) {
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting) return;
  }
  const RectTransform& t = object.Transform();
  const Placed here = parent
                          ? Placed{parent->world * t.LocalMatrixIn(parent->rect), t.GetRectIn(parent->rect)}
                          : Placed{t.WorldMatrix(), t.GetRect()};
  RecordObject(object, canvasToScreen, clip, here.world);
  if (object.ChildCount() == 0) return;
  // The object itself was recorded above with the incoming clip, so a mask cuts its descendants
  // but not its own graphics. The clip is a by-value copy, which leaves siblings unaffected.
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
    clip = clip.Intersect(ScreenBounds(object, canvasToScreen));
    if (clip.Empty()) return;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = *object.Child(i);
    // Below a hidden root ActiveInHierarchy is false throughout, so each child's own flag decides
    // instead.
    if (asShown && !child.ActiveSelf()) continue;
    RecordTree(child, canvasToScreen, clip, false, asShown, &here);
  }
}

bool CanvasRenderer::PlaceRoot(SceneObject& root, Matrix2D& canvasToScreen, ClipRect& clip) {
  // The canvas that draws `root`: the nearest above it that sorts on its own, or the root canvas.
  Canvas* canvas = nullptr;
  for (SceneObject* o = &root; o; o = o->Parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && (c->OverrideSorting || c->IsRootCanvas())) {
      canvas = c;
      break;
    }
  }
  if (!canvas) return false;
  const PixelRect v = Screen::Viewport();
  const float f = canvas->ScaleFactor();
  canvasToScreen = Matrix2D{f, 0, 0, -f, v.x, v.y + v.height};
  clip = ClipRect{v.x, v.y, v.x + v.width, v.y + v.height};
  // Starts at the parent because the callers apply the root's own mask themselves, and only to
  // what lies below it.
  for (SceneObject* o = root.Parent(); o; o = o->Parent()) {
    if (const RectMask* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
      clip = clip.Intersect(ScreenBounds(*o, canvasToScreen));
    }
  }
  return !clip.Empty();
}

void CanvasRenderer::Prepare(SceneObject& root) {
  Matrix2D canvasToScreen;
  ClipRect clip{};
  if (!PlaceRoot(root, canvasToScreen, clip)) return;
  RecordApart([&] { RecordTree(root, canvasToScreen, clip, true, true); });
}

void CanvasRenderer::RecordApart(const std::function<void()>& record) {
  // Written down apart from the frame's own record, which the next frame compares with the last one drawn.
  std::vector<Mesh> meshes;
  std::vector<Command> commands;
  // Swapping exchanges buffers without copying meshes, and leaves `record` to start from an empty
  // list.
  meshes.swap(_meshes);
  commands.swap(_commands);
  const std::size_t count = _meshCount;
  _meshCount = 0;
  record();
  HandOverPrepared(meshes, commands, count);
}

void CanvasRenderer::HandOverPrepared(std::vector<Mesh>& meshes, std::vector<Command>& commands,
                                      std::size_t count) {
  // Must come before the swaps, since the indices refer to the meshes written down apart. Those
  // meshes are freed when RecordApart returns.
  for (const Command& c : _commands)
    _renderer.PrepareDraw(_meshes[c.mesh], c.toScreen, c.clip, c.hasShadow ? &c.shadow : nullptr);
  meshes.swap(_meshes);
  commands.swap(_commands);
  _meshCount = count;
}

void CanvasRenderer::PrepareOverFrames(SceneObject& root) {
  // In the order Prepare walks them: the children an object shows, depth first; only objects that draw.
  const std::function<void(SceneObject&)> list = [&](SceneObject& object) {
    // The root's own active flag is not tested, only its descendants'. Entries join the end of the
    // queue, so several windows are prepared in the order they were listed.
    if (object.IsDestroyed()) return;
    if (object.GetComponent<Graphic>()) _listed.push_back({&root, &object});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      if (SceneObject& child = *object.Child(i); child.ActiveSelf()) list(child);
    }
  };
  list(root);
}

bool CanvasRenderer::PrepareListed(double budgetMs, const std::function<double()>& nowMs) {
  const double start = nowMs();
  // The clock is read before each object, so the last one may run over: with a budget of 2 ms and
  // objects of 1.5 ms, the second starts at 1.5 and ends at 3, and the third waits. A budget of 0
  // prepares nothing.
  while (!_listed.empty() && nowMs() - start < budgetMs) {
    const Listed next = _listed.front();
    _listed.pop_front();
    SceneObject* root = next.root.Get();
    SceneObject* object = next.object.Get();
    if (root && object && !root->ActiveInHierarchy()) PrepareObject(*root, *object);
  }
  return !_listed.empty();
}

void CanvasRenderer::PrepareObject(SceneObject& root, SceneObject& object) {
  // The way down from `root`, each step shown (the root's own flag aside), placed and clipped as Prepare's
  // walk places and clips it.
  std::vector<SceneObject*> path;
  // Reaching null means the object no longer lies under `root`. When the object is the root
  // itself, the path stays empty and the root's placement is used as it is.
  for (SceneObject* o = &object; o != &root; o = o->Parent()) {
    if (!o || !o->ActiveSelf()) return;
    path.push_back(o);
  }
  Matrix2D canvasToScreen;
  ClipRect clip{};
  if (!PlaceRoot(root, canvasToScreen, clip)) return;
  const RectTransform& rootTransform = root.Transform();
  Placed here{rootTransform.WorldMatrix(), rootTransform.GetRect()};
  SceneObject* above = &root;
  // The path was gathered from the bottom up, so it is walked in reverse. For root, A, B it holds
  // B, A; the loop applies the root's mask and steps to A, then A's mask and steps to B. B's own
  // mask is not applied, as in RecordTree.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (const RectMask* mask = above->GetComponent<RectMask>(); mask && mask->Enabled()) {
      clip = clip.Intersect(ScreenBounds(*above, canvasToScreen));
      if (clip.Empty()) return;
    }
    const RectTransform& t = (*it)->Transform();
    here = Placed{here.world * t.LocalMatrixIn(here.rect), t.GetRectIn(here.rect)};
    above = *it;
  }
  // Records this object alone, because its descendants have list entries of their own.
  RecordApart([&] { RecordObject(object, canvasToScreen, clip, here.world); });
}

}  // namespace engine
