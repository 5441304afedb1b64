#pragma once
// Draws every shown canvas through an SDL renderer: canvases in sorting order, objects in hierarchy order
// within a canvas, each graphic after its drop shadow, clipped by the RectMasks above it. Texture pages are
// uploaded once per page version and kept while the page lives.
#include <memory>

#include "engine/Math.h"

struct SDL_Renderer;

namespace engine {

class Canvas;
class SceneObject;

struct RenderStats {
  int meshes = 0;         // graphics drawn
  int copies = 0;         // drawn as plain rectangle copies
  int geometry = 0;       // drawn as triangles
  int textureUploads = 0; // since the renderer was made
};

class Renderer final {
 public:
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the window to the bar colour, fills the viewport with the background colour and draws every canvas.
  void DrawFrame();
  void DrawCanvas(Canvas& canvas);

  // Outside the viewport (letterbox bars).
  Color BarColor{0.06f, 0.06f, 0.08f, 1};
  // Behind the canvases inside the viewport.
  Color BackgroundColor = Color::Black();
  // Software rendering: a picture's tint, alpha and drop shadow are baked into its cached composite, which is
  // then drawn without modulation (SDL's slowest path). Off, SDL applies them at each copy: the same picture
  // within rounding, kept to check the cached one against.
  bool BakeInComposites = true;

  [[nodiscard]] const RenderStats& Stats() const;
  // Forgets uploaded textures (after the SDL renderer lost them).
  void ClearTextures();
  [[nodiscard]] SDL_Renderer* Raw() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
