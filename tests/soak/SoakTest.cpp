// Whole runs played one after another in one process, on the real main scene with the fixed frame time:
// choose a region and a game type, answer some questions right, lose the hearts, go home. The memory the
// game holds after the last run must stay within 2 MB of what it held after run 10, and LeakSanitizer checks
// the process at exit. Under AddressSanitizer the live heap is measured (the resident size would count its
// quarantine of freed blocks); without it, the resident size.
//
// ./test plays a short soak; the whole one:
//   FLAGQUIZ_SOAK_RUNS=1000 build/debug/flagquiz_tests --gtest_filter='Soak*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "../scenes/MainSceneTestSupport.h"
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

// Bytes the game holds now.
long long MemoryInUse() {
#ifdef FLAGQUIZ_ASAN
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
#endif
}

class SoakTest : public MainSceneTest {
 protected:
  static int RightAnswer() {
    const std::string prefix = "answer := ";
    int right = -1;
    for (const auto& e : engine::Log::Entries()) {
      if (e.text.rfind(prefix, 0) == 0) right = std::stoi(e.text.substr(prefix.size())) - 1;
    }
    return right;
  }
  static std::string Answer(int index) { return "Answer" + std::to_string(index + 1); }
  static bool TapWrong() {
    const int right = RightAnswer();
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject* button = app::FindShownObject(Answer(i));
      if (i == right || !button) continue;
      if (engine::SceneObject* mask = button->Find("Face/Blocked"); mask && mask->ActiveSelf()) continue;
      Tap(Answer(i));
      return true;
    }
    return false;
  }

  // One run from the main window back to it; `rights` right answers first.
  void PlayOneRun(int run) {
    static const char* const regions[] = {"Europe", "Asia", "America", "Africa", "Oceania"};
    static const char* const modes[] = {"Game50", "Game100", "TimeGame"};
    engine::Log::Clear();  // the log keeps every line for tests; the game's own memory is what is measured
    Tap(regions[run % 5]);
    Tap(modes[run % 3]);
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "run " << run;
    // Each answer is shown lit for a moment, taps held meanwhile: a player waits for the next question.
    for (int i = 0; i < run % 4; ++i) {
      Tap(Answer(RightAnswer()));
      Frames(60, 1.0f / 60.0f);
    }
    for (int i = 0; i < 10 && Manager()->GetWindowType() == EWindowType::GameWindow; ++i) {
      ASSERT_TRUE(TapWrong()) << "run " << run;
      Frames(60, 1.0f / 60.0f);
    }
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
  long long afterTen = 0;
  for (int run = 1; run <= runs; ++run) {
    PlayOneRun(run);
    if (HasFatalFailure()) return;
    if (run == 10) {
      TheGame::GetComponent<GameData>()->WaitForWrites();
      afterTen = MemoryInUse();
    }
  }
  TheGame::GetComponent<GameData>()->WaitForWrites();
  const long long last = MemoryInUse();
  std::cout << "soak: " << runs << " runs, memory after run 10 " << afterTen << " bytes, after run " << runs
            << " " << last << " bytes\n";
  EXPECT_LE(last - afterTen, 2ll << 20) << "grew by " << (last - afterTen) << " bytes";
}

}  // namespace
