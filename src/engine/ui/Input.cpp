/*
 * Keeps key presses and wheel turns in two stages: what arrives goes into a queue, and BeginFrame
 * moves the queue into the state that the polling calls read. Input that arrives during a frame
 * therefore waits for the next one, and all pollers in a frame see the same keys. A mutex guards
 * the queue and the hand-over.
 */
#include "engine/ui/Input.h"

#include <array>
#include <mutex>
#include <string>

namespace engine {
namespace {

constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::F11) + 1;

struct InputState {
  std::mutex mutex;
  std::array<bool, KeyCount> queued{};
  std::array<bool, KeyCount> down{};
  std::array<bool, KeyCount> used{};
  float queuedWheel = 0;
  float wheel = 0;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

bool Input::GetKeyDown(Key key) {
  return State().down[static_cast<std::size_t>(key)];
}

bool Input::UseKeyDown(Key key) {
  InputState& s = State();
  const auto i = static_cast<std::size_t>(key);
  // The used mark leaves the down state alone, so GetKeyDown still answers true after a caller has
  // taken the press.
  if (!s.down[i] || s.used[i]) return false;
  s.used[i] = true;
  return true;
}

void Input::PressKey(Key key) {
  std::lock_guard lock(State().mutex);
  State().queued[static_cast<std::size_t>(key)] = true;
}

float Input::WheelDelta() {
  return State().wheel;
}

void Input::AddWheel(float notches) {
  std::lock_guard lock(State().mutex);
  // Notches add up until the next frame, whereas repeated presses of one key merge into a single
  // one.
  State().queuedWheel += notches;
}

Key Input::KeyFromName(std::string_view name) {
  if (name == "Escape" || name == "Back" || name == "AC_Back") return Key::Escape;
  if (name == "Return" || name == "Enter") return Key::Return;
  if (name == "Space") return Key::Space;
  if (name == "Left") return Key::Left;
  if (name == "Right") return Key::Right;
  if (name == "Up") return Key::Up;
  if (name == "Down") return Key::Down;
  if (name == "F11") return Key::F11;
  if (name == "Home") return Key::Home;
  if (name == "End") return Key::End;
  if (name == "PageUp") return Key::PageUp;
  if (name == "PageDown") return Key::PageDown;
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    // Relies on the ten digit keys standing in order in the enum: "7" is Digit0 plus 7, Digit7.
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
  }
  return Key::Unknown;
}

void Input::BeginFrame() {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.down = s.queued;
  // Emptying the queue is what limits a press to one frame.
  s.queued.fill(false);
  s.used.fill(false);
  s.wheel = s.queuedWheel;
  s.queuedWheel = 0;
}

void Input::Reset() {
  InputState& s = State();
  std::lock_guard lock(s.mutex);
  s.down.fill(false);
  s.queued.fill(false);
  s.used.fill(false);
  s.wheel = s.queuedWheel = 0;
}

}  // namespace engine
