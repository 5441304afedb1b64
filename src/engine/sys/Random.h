#pragma once
// The uniform random integer source of the game. The same seed gives the same numbers on every platform.
#include <cstdint>

namespace engine {

class Random final {
 public:
  static void Seed(std::uint64_t seed);
  // A uniform integer in [min, max); min when the range is empty.
  [[nodiscard]] static int Range(int min, int max);
};

}  // namespace engine
