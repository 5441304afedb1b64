#pragma once
// The size of the drawing surface and the part of it the game is drawn in (the viewport, letterboxed inside
// the window). The platform keeps it up to date; tests set it directly. Without a platform the screen is a
// 1080 x 1920 surface with the viewport covering all of it.
#include "engine/Math.h"

namespace engine {

// A rectangle in window pixels, origin top-left, y down.
struct PixelRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class Screen final {
 public:
  // Window (or offscreen surface) size in pixels.
  [[nodiscard]] static Vector2 WindowSize() { return _window; }
  // Where the game is drawn inside the window.
  [[nodiscard]] static PixelRect Viewport() { return _viewport; }
  // Viewport size in pixels: what canvas scalers scale against.
  [[nodiscard]] static Vector2 Size() { return {_viewport.width, _viewport.height}; }

  // A window whose viewport fills it.
  static void SetSize(float width, float height) {
    _window = {width, height};
    _viewport = {0, 0, width, height};
  }
  static void Set(Vector2 window, PixelRect viewport) {
    _window = window;
    _viewport = viewport;
  }
  static void Reset() { SetSize(1080, 1920); }

 private:
  static inline Vector2 _window{1080, 1920};
  static inline PixelRect _viewport{0, 0, 1080, 1920};
};

}  // namespace engine
