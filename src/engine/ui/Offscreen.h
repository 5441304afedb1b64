#pragma once
// A drawing surface in memory with its own software renderer: no display, no SDL video. Headless runs and
// render tests draw into it and read its pixels or save them as PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/ui/CanvasRenderer.h"

struct SDL_Surface;

namespace engine {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Pixel&) const = default;
};

class OffscreenTarget final {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False when the surface or its renderer could not be made (the log says why).
  [[nodiscard]] bool Ok() const;
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] Renderer& GetRenderer() { return *_renderer; }

  // Draws every canvas into the surface (the Screen's viewport decides where); with DrawWhen::Changed only
  // when the picture differs from the one the surface holds. Returns whether it drew.
  bool Draw(DrawWhen when = DrawWhen::Always);
  // CanvasRenderer::Prepare for the surface's renderer.
  void Prepare(SceneObject& root);
  // The canvases' walk that draws into the surface.
  [[nodiscard]] CanvasRenderer& Canvases() { return *_canvases; }
  // Finishes pending drawing so the surface holds the frame.
  void Flush();
  [[nodiscard]] Pixel At(int x, int y);
  // Every pixel of the frame, row by row from the top.
  [[nodiscard]] std::vector<Pixel> ReadPixels();
  bool SavePng(const std::string& path);
  // Writes `pixels` (row by row from the top, `width` x `height`) as PNG; false with a log line on failure.
  static bool SavePixelsPng(const std::string& path, int width, int height, const std::vector<Pixel>& pixels);
  [[nodiscard]] SDL_Surface* Surface() const { return _surface; }

 private:
  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<CanvasRenderer> _canvases;
};

}  // namespace engine
