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
  Home,
  End,
  PageUp,
  PageDown,
  F11,  // the last: it sizes the key table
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
  // The mouse wheel: notches turned since the last frame, positive away from the player (up a list).
  [[nodiscard]] static float WheelDelta();
  // Queues wheel notches for the next frame.
  static void AddWheel(float notches);
  // "Escape", "Back" (same as Escape), "Return", "Space", "1".."9", "Left", "Home", "End", "PageUp",
  // "PageDown", ...; Unknown when not a key.
  [[nodiscard]] static Key KeyFromName(std::string_view name);
  // Called by the runtime at the start of a frame: queued presses become this frame's presses.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
