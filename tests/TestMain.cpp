#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/sys/Log.h"
#include "engine/sys/Random.h"

namespace {

// Every test starts the game's random source from a seed of its own name, so a test that plays a run draws
// the same questions on every machine and every run: a failure comes back when it is run again, and a test
// cannot pass or fail by the luck of the draw.
class SeedEachTest final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    engine::Random::Seed(hash);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
  return RUN_ALL_TESTS();
}
