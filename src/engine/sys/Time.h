#pragma once
// The one clock of the game: frame time, set by the runtime at the start of every frame.
#include <cstdint>

namespace engine {

class Time final {
 public:
  [[nodiscard]] static float DeltaTime() { return _deltaTime; }
  // Frame time since the start.
  [[nodiscard]] static double Now() { return _time; }
  [[nodiscard]] static std::uint64_t FrameCount() { return _frame; }

 private:
  friend class Runtime;
  static inline float _deltaTime = 0;
  static inline double _time = 0;
  static inline std::uint64_t _frame = 0;
};

}  // namespace engine
