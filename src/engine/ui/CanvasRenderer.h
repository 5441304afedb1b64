#pragma once
// Draws every shown canvas through the drawing backend: canvases in sorting order, objects in hierarchy order
// within a canvas, each graphic after its drop shadow, clipped by the RectMasks above it.
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class Canvas;
class SceneObject;

class CanvasRenderer final {
 public:
  explicit CanvasRenderer(Renderer& renderer) : _renderer(renderer) {}

  // Clears the window to the bar colour, fills the viewport with the background colour and draws every
  // canvas.
  void DrawFrame();
  void DrawCanvas(Canvas& canvas);

 private:
  void DrawTree(SceneObject& object, const Matrix2D& canvasToScreen, ClipRect clip, bool isCanvasRoot);
  void DrawObject(SceneObject& object, const Matrix2D& canvasToScreen, const ClipRect& clip);

  Renderer& _renderer;
  Mesh _mesh;  // reused by every graphic, so a frame allocates nothing once the buffers have grown
};

}  // namespace engine
