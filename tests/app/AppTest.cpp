// The program's start-up decisions that need no window: is there a display, and where are the resources.
#include "app/App.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"

namespace {

TEST(App, ADisplayIsAnyNonEmptyX11OrWaylandName) {
  struct Case {
    const char* x11;
    const char* wayland;
    bool expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, false},    {"", "", false},         {":0", nullptr, true},
      {nullptr, "wayland-0", true}, {"", "wayland-0", true}, {":99", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::HasDisplay(c.x11, c.wayland), c.expected)
        << (c.x11 ? c.x11 : "null") << " / " << (c.wayland ? c.wayland : "null");
  }
}

TEST(App, OnlyTheBootScenesRunWithoutWaitingForTheClock) {
  struct Case {
    bool headlessFixedDt;
    bool bootFailed;
    const char* sceneDrawn;
    bool held;
  };
  const Case cases[] = {
      {false, false, "_Start", false},
      {false, false, "Loading", false},
      {false, false, "Main", true},
      {false, false, "Game", true},
      {false, false, "Wait", true},
      // A failed boot shows its message on the start scene: held like any screen, never spinning.
      {false, true, "_Start", true},
      {false, true, "Main", true},
      // A fixed frame time without a window never waits.
      {true, false, "Main", false},
      {true, true, "_Start", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::HoldsFrameRate(c.headlessFixedDt, c.bootFailed, c.sceneDrawn), c.held)
        << c.sceneDrawn << " fixed " << c.headlessFixedDt << " failed " << c.bootFailed;
  }
}

// A frame's time is the time since the last frame, a tenth of a second at the most; after a still wait (a
// frame that read no clock), what the waking event starts takes its first step, not a leap.
TEST(App, AFrameAfterAStillWaitStartsWhatItStartsAtItsFirstStep) {
  struct Case {
    float elapsed;
    bool clockRead;
    float frameTime;
  };
  const Case cases[] = {
      {0.016f, true, 0.016f},   {0.05f, true, 0.05f},      {0.8f, true, 0.1f},   {0.005f, false, 0.005f},
      {0.8f, false, 1.0f / 60}, {0.05f, false, 1.0f / 60}, {-0.01f, true, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(app::FrameTimeAfter(c.elapsed, c.clockRead), c.frameTime)
        << c.elapsed << " s, clock read " << c.clockRead;
  }
}

TEST(App, ResourcesBesideTheProgramWinOverTheSourceTree) {
  const TempDir temp("app-root");
  const std::filesystem::path& dir = temp.Path();
  EXPECT_EQ(app::DefaultResourceRoot(dir), std::filesystem::path(FLAGQUIZ_SOURCE_RESOURCES));
  EXPECT_EQ(app::DefaultResourceRoot({}), std::filesystem::path(FLAGQUIZ_SOURCE_RESOURCES));
  // An installed program: <prefix>/bin beside <prefix>/share/flagquiz/resources.
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "share" / "flagquiz" / "resources");
  EXPECT_EQ(app::DefaultResourceRoot(dir / "bin"), dir / "share" / "flagquiz" / "resources");
  std::filesystem::create_directories(dir / "bin" / "resources");
  EXPECT_EQ(app::DefaultResourceRoot(dir / "bin"), dir / "bin" / "resources") << "beside the program first";
}

}  // namespace
