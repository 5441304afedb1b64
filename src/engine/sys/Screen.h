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

// Room along each edge of a rectangle, in the units the caller names.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  constexpr bool operator==(const Insets&) const = default;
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
  static void Reset() {
    SetSize(1080, 1920);
    _safe = {};
  }

  // The room along each edge of the window that the device keeps for itself (a notch, rounded corners, the
  // home indicator), in window pixels, as the platform reports it; none on the desktop.
  [[nodiscard]] static Insets SafeInsets() { return _safe; }
  static void SetSafeInsets(Insets pixels) { _safe = pixels; }
  // The same from the viewport's edges: the letterbox bars keep part of that room clear already.
  [[nodiscard]] static Insets ViewportSafeInsets() {
    auto less = [](float inset, float bar) { return inset > bar ? inset - bar : 0.0f; };
    return {less(_safe.left, _viewport.x), less(_safe.top, _viewport.y),
            less(_safe.right, _window.x - _viewport.x - _viewport.width),
            less(_safe.bottom, _window.y - _viewport.y - _viewport.height)};
  }

 private:
  static inline Vector2 _window{1080, 1920};
  static inline PixelRect _viewport{0, 0, 1080, 1920};
  static inline Insets _safe{};
};

}  // namespace engine
