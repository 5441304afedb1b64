#include "engine/sys/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

}  // namespace

struct Random::LookAhead::Saved {
  std::mt19937_64 engine;
};

Random::LookAhead::LookAhead() : _saved(std::make_unique<Saved>(Saved{Engine()})) {}

Random::LookAhead::~LookAhead() {
  Engine() = _saved->engine;
}

void Random::Seed(std::uint64_t seed) {
  Engine().seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The standard distributions differ between libstdc++ and libc++; rejection sampling on the raw engine
  // keeps seeded runs identical on the desktop and the web.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t value;
  do {
    value = Engine()();
  } while (value >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

}  // namespace engine
