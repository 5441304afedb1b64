#pragma once
// Draws every shown canvas through the drawing backend: canvases in sorting order, objects in hierarchy order
// within a canvas, each graphic after its drop shadow, clipped by the RectMasks above it. A frame is first
// written down (each graphic's mesh, place, clip and shadow) and summed up in a fingerprint; when that equals
// the last drawn frame's, the picture on screen is already right and nothing is drawn.
#include <cstdint>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderer.h"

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

  Renderer& _renderer;
  // Meshes of the frame, kept from frame to frame so that their buffers are reused once grown.
  std::vector<Mesh> _meshes;
  std::size_t _meshCount = 0;
  std::vector<Command> _commands;
  std::uint64_t _lastFingerprint = 0;
  bool _drewOnce = false;
};

}  // namespace engine
