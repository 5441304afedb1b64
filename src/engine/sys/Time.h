#pragma once
// The one clock of the game: frame time, set by the runtime at the start of every frame.
//
// Whoever reads the clock in a frame may be counting frame time (or frames) toward something of its own: a
// save due, a window to make ready, the end of a moment. A still screen then still gets frames often enough
// for such counts to keep pace with the clock; one whose last frame read nothing waits for events, tasks and
// posted work alone (Platform::IdleSeconds). Count by reading the clock, never by frames that pass unseen.
#include <cstdint>

namespace engine {

class Time final {
 public:
  [[nodiscard]] static float DeltaTime() {
    _read = true;
    return _deltaTime;
  }
  // Frame time since the start.
  [[nodiscard]] static double Now() {
    _read = true;
    return _time;
  }
  [[nodiscard]] static std::uint64_t FrameCount() {
    _read = true;
    return _frame;
  }
  // True when the clock was read since the current (or last) frame began.
  [[nodiscard]] static bool ReadThisFrame() { return _read; }
  // For what counts frame time handed to it some other way (a script's wait is given each frame's time):
  // the frame counts as one that read the clock.
  static void MarkCounting() { _read = true; }

 private:
  friend class Runtime;
  static inline float _deltaTime = 0;
  static inline double _time = 0;
  static inline std::uint64_t _frame = 0;
  static inline bool _read = false;
};

}  // namespace engine
