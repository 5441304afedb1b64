#pragma once
// Keys the game polls each frame. The platform (or a script) presses a key; it reads as down for one frame.
#include <string_view>

namespace engine {

enum class Key {
  Unknown,
  Escape,  // also the phone's back button
  Return,
  Space,
  Left,
  Right,
  Up,
  Down,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F11,
};

class Input final {
 public:
  // True in the frame after the key was pressed.
  [[nodiscard]] static bool GetKeyDown(Key key);
  // True for the first caller in that frame only: one press acts once, even when the window that handled
  // it opens another window that listens for the same key in the same frame.
  [[nodiscard]] static bool UseKeyDown(Key key);
  // Queues a press; it shows in the next frame's GetKeyDown.
  static void PressKey(Key key);
  // "Escape", "Back" (same as Escape), "Return", "Space", "1".."9", "Left", ...; Unknown when not a key.
  [[nodiscard]] static Key KeyFromName(std::string_view name);
  // Called by the runtime at the start of a frame: queued presses become this frame's presses.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
