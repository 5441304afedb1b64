#pragma once
// Draws every shown canvas through the drawing backend: canvases in sorting order, objects in hierarchy order
// within a canvas, each graphic after its drop shadow, clipped by the RectMasks above it. A frame is first
// written down (each graphic's mesh, place, clip and shadow) and summed up in a fingerprint; when that equals
// the last drawn frame's, the picture on screen is already right and nothing is drawn.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/Handle.h"

namespace engine {

class Canvas;
class SceneObject;

enum class DrawWhen {
  Always,   // draw the frame
  Changed,  // draw it only when it differs from the last one drawn
};

class CanvasRenderer final {
 public:
  explicit CanvasRenderer(Renderer& renderer) : _renderer(renderer) {}

  // Clears the window to the bar colour, fills the viewport with the background colour and draws every
  // canvas. Returns whether it drew: with DrawWhen::Changed, false when the picture would be the one drawn
  // last.
  bool DrawFrame(DrawWhen when = DrawWhen::Always);
  // Asks the renderer to make `root`'s graphics ready ahead of their first draw (Renderer::PrepareDraw), as
  // they would be drawn were `root` shown now: its own and its ancestors' active flags aside, its
  // descendants' kept. Nothing is drawn.
  void Prepare(SceneObject& root);
  // Prepare spread over the frames to come: the objects of `root` that would be drawn are listed now, and
  // PrepareListed writes each down as it stands then and hands it to the renderer, so that a window full of
  // texts is not laid out in one frame. For a window whose pieces keep what they show until it opens; one
  // that shows a passing state (a theme turned for the length of a call) is prepared at once (Prepare).
  void PrepareOverFrames(SceneObject& root);
  // Writes down listed objects in order while `nowMs()` stays under `budgetMs` after the call began, and
  // none once it is past. An object gone, hidden or moved out of its root since, or whose root is shown
  // (drawn by the frames themselves), is passed over. Returns whether some are still listed.
  bool PrepareListed(double budgetMs, const std::function<double()>& nowMs);
  // Objects listed by PrepareOverFrames and not written down yet.
  [[nodiscard]] int ListedWaiting() const { return static_cast<int>(_listed.size()); }

 private:
  // One graphic of the frame, in drawing order.
  struct Command {
    std::size_t mesh;  // index into _meshes
    Matrix2D toScreen;
    ClipRect clip;
    bool hasShadow = false;
    MeshShadow shadow;
  };
  // Where an object of the walk lies: its matrix to canvas space and its rectangle, handed down so that a
  // child's are one step from its parent's rather than worked out again all the way from the root.
  struct Placed {
    Matrix2D world;
    Rect rect;
  };
  void RecordCanvas(Canvas& canvas);
  void RecordTree(SceneObject& object, const Matrix2D& canvasToScreen, ClipRect clip, bool isCanvasRoot,
                  bool asShown = false, const Placed* parent = nullptr);
  void RecordObject(SceneObject& object, const Matrix2D& canvasToScreen, const ClipRect& clip,
                    const Matrix2D& world);
  [[nodiscard]] std::uint64_t Fingerprint() const;
  // Where the canvas that draws `root` puts it on screen, and the clip of the masks above it; false when
  // nothing of it can show.
  [[nodiscard]] static bool PlaceRoot(SceneObject& root, Matrix2D& canvasToScreen, ClipRect& clip);
  // Runs `record` with the frame's own record set aside, and hands what it wrote down to the renderer as
  // draws to prepare (HandOverPrepared).
  void RecordApart(const std::function<void()>& record);
  // Hands the commands written down apart (Prepare) to the renderer as draws to prepare, and puts the
  // frame's own record (`meshes`, `commands`, `count`) back.
  void HandOverPrepared(std::vector<Mesh>& meshes, std::vector<Command>& commands, std::size_t count);
  void PrepareObject(SceneObject& root, SceneObject& object);

  // An object of a window being prepared over frames, and the window's root.
  struct Listed {
    Handle<SceneObject> root;
    Handle<SceneObject> object;
  };
  std::deque<Listed> _listed;

  Renderer& _renderer;
  // Meshes of the frame, kept from frame to frame so that their buffers are reused once grown.
  std::vector<Mesh> _meshes;
  std::size_t _meshCount = 0;
  std::vector<Command> _commands;
  std::uint64_t _lastFingerprint = 0;
  bool _drewOnce = false;
};

}  // namespace engine
