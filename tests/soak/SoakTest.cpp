// Whole runs played one after another in one process, on the real main scene with the fixed frame time:
// choose a region and a game type, answer some questions right, lose the hearts, go home. The resident memory
// (the resident set from /proc/self/statm) after the last run must stay within 2 MB of what it was after run
// 10, and LeakSanitizer checks the process at exit. Under AddressSanitizer, whose quarantine of freed blocks
// makes the resident set grow by itself, the live heap is held to the same bound and the resident set is
// only reported.
//
// ./test plays a short soak; tests/soak/run.sh plays the whole one (1,000 runs) in a build with
// LeakSanitizer alone, where the resident set is the game's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "../scenes/GameRunTestSupport.h"
#include "player/GameData.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLAGQUIZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FLAGQUIZ_ASAN 1
#endif
#ifdef FLAGQUIZ_ASAN
// The sanitizer runtime's count of the bytes the program holds (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The resident set in bytes.
long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// What the 2 MB bound holds: the live heap under AddressSanitizer, else the resident set.
long long MemoryInUse() {
#ifdef FLAGQUIZ_ASAN
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  return ResidentBytes();
#endif
}

class SoakTest : public GameRunTest {
 protected:
  // One run from the main window back to it: a few right answers, then wrong ones to the loss.
  void PlayOneRun(int run) {
    static const char* const regions[] = {"Europe", "Asia", "America", "Africa", "Oceania"};
    static const char* const modes[] = {"Game50", "Game100", "TimeGame"};
    engine::Log::Clear();  // the log keeps every line for tests; the game's own memory is what is measured
    Tap(regions[run % 5]);
    Tap(modes[run % 3]);
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "run " << run;
    for (int i = 0; i < run % 4; ++i) TapAnswer(RightAnswer());
    for (int i = 0; i < 10 && Manager()->GetWindowType() == EWindowType::GameWindow; ++i) TapWrong();
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow) << "run " << run;
    Tap("HomeButton");
    Frames(150, 1.0f / 60.0f);  // the save's delay, the theme's and the windows' animations
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow) << "run " << run;
  }
};

TEST_F(SoakTest, ThousandRunsHoldTheirMemory) {
  const char* env = std::getenv("FLAGQUIZ_SOAK_RUNS");
  const int runs = env && *env ? std::atoi(env) : 40;
  ASSERT_GT(runs, 10);
  Boot();
  long long afterTen = 0, residentAfterTen = 0;
  for (int run = 1; run <= runs; ++run) {
    PlayOneRun(run);
    if (HasFatalFailure()) return;
    if (run == 10) {
      TheGame::GetComponent<GameData>()->WaitForWrites();
      afterTen = MemoryInUse();
      residentAfterTen = ResidentBytes();
    }
  }
  TheGame::GetComponent<GameData>()->WaitForWrites();
  const long long last = MemoryInUse();
  const long long resident = ResidentBytes();
  std::cout << "soak: " << runs << " runs; resident set after run 10 " << residentAfterTen
            << " bytes, after run " << runs << " " << resident << " bytes (" << (resident - residentAfterTen)
            << ")";
#ifdef FLAGQUIZ_ASAN
  std::cout << "; live heap after run 10 " << afterTen << " bytes, after run " << runs << " " << last
            << " bytes (" << (last - afterTen) << ")";
#endif
  std::cout << "\n";
  EXPECT_LE(last - afterTen, 2ll << 20) << "grew by " << (last - afterTen) << " bytes";
}

}  // namespace
