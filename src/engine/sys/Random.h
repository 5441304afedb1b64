#pragma once
// The uniform random integer source of the game. The same seed gives the same numbers on every platform.
#include <cstdint>
#include <memory>

namespace engine {

class Random final {
 public:
  static void Seed(std::uint64_t seed);
  // A uniform integer in [min, max); min when the range is empty.
  [[nodiscard]] static int Range(int min, int max);

  // While one lives, draws look ahead: when it goes, the source is put back where it stood when it was made,
  // so that the draws after it give what they would have given without the look.
  class LookAhead final {
   public:
    LookAhead();
    ~LookAhead();
    LookAhead(const LookAhead&) = delete;
    LookAhead& operator=(const LookAhead&) = delete;

   private:
    struct Saved;
    std::unique_ptr<Saved> _saved;
  };
};

}  // namespace engine
