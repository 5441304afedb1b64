// The game window's first frame costs what a frame of it costs: opened from a mode selection that has had its
// still frames, its pictures are uploaded and its composites baked already (the mode selection has the first
// question laid out and drawn ahead, hidden, and the pressed look of its buttons). Opened straight from the
// main window, with nothing made ahead, the same frames bake the window's composites, which shows that the
// count can see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MainSceneTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "TestOutput.h"
#include "engine/platform/Platform.h"
#include "gui/windows/WindowArgs.h"
#include "player/ETypeGame.h"

namespace {

using engine::Platform;

// The counters of the display that a run writes as it starts (question, hearts, points): new texts, each
// uploaded and baked with its shadow in the window's first frame however much was made ahead.
constexpr int RunTexts = 3;

class FirstGameFrameTest : public OnPlatform<MainSceneTest> {
 protected:
  void SetUp() override {
    OnPlatform::SetUp();
    Boot();
  }
  // The main window's entrance ends, the banner loads, and what the main window leads to is made ahead.
  static void SettleOnMain() { Run(240); }
  // What the game window's first frames made: from `open` until it has shown its first question for three
  // frames.
  static Made FirstFramesOf(const std::function<void()>& open) {
    const Made before = MadeSoFar();
    open();
    EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
    for (int i = 0; i < 60 && !Shown("Answer1"); ++i) Run(1);
    EXPECT_TRUE(Shown("Answer1"));
    Run(3);
    const Made after = MadeSoFar();
    return after - before;
  }
  static engine::Vector2 CentreOf(const std::string& name) {
    engine::SceneObject* object = app::FindShownObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? engine::ReferenceRectOf(*object).Center() : engine::Vector2{};
  }
  // A press in one frame (the pressed button is drawn) and its release in the next, which opens a window.
  static void Press(engine::Vector2 at) {
    engine::EventSystem::InjectPointerDown(at, 0, engine::PointerSpace::Canvas);
    Run(1);
  }
  static void Release(engine::Vector2 at) {
    engine::EventSystem::InjectPointerUp(at, 0, engine::PointerSpace::Canvas);
    Run(1);
  }
};

// Each way into a run from the mode selection, with what its first frames may still make: the texts the run
// itself writes, and what only that way shows.
struct WayIn {
  const char* button;
  int composites, uploads;
};
const WayIn WaysIn[] = {
    {"Game50", RunTexts, RunTexts},
    {"Game100", RunTexts, RunTexts},
    // The clock, shown by the timed run alone, is not made ahead: its face and its two texts.
    {"TimeGame", RunTexts + 3, RunTexts + 5},
    // No hearts; the four names are laid out anew, the views having been left with the game types' names.
    {"Practice", RunTexts - 1, RunTexts - 1 + 4},
};

class FirstGameFrameFromTest : public FirstGameFrameTest, public ::testing::WithParamInterface<WayIn> {};

TEST_P(FirstGameFrameFromTest, ASettledModeSelectionLeavesTheFirstQuestionNothingButTheRunsOwnTexts) {
  SettleOnMain();
  const engine::Vector2 europe = CentreOf("Europe");
  Press(europe);
  Release(europe);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  Run(120);  // the player chooses
  const Made mode = MadeSoFar();
  Run(30);
  EXPECT_EQ(MadeSoFar().composites, mode.composites) << "the work ahead is done, the screen still";

  const WayIn& way = GetParam();
  const engine::Vector2 button = CentreOf(way.button);
  Press(button);
  // The pressed look was made ahead too: drawn from its composite, not tinted copy by copy.
  EXPECT_TRUE(Platform::LastFrameDrawn());
  EXPECT_EQ(Platform::LastFrameStats().modulatedPixels, 0);
  const Made first = FirstFramesOf([button] { Release(button); });
  // The background, the display, the flag in its frame, the names on their buttons: all made ahead.
  EXPECT_LE(first.composites, way.composites);
  EXPECT_LE(first.uploads, way.uploads);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FirstGameFrameFromTest, ::testing::ValuesIn(WaysIn),
                         [](const auto& info) { return std::string(info.param.button); });

// Laying the game window and its background out ahead, and drawing them hidden, leaves the mode selection on
// screen exactly as it was: drawn again in full after the work ahead, it is the picture drawn before it.
TEST_F(FirstGameFrameTest, WhatIsMadeAheadLeavesTheModeSelectionOnScreenAsItWas) {
  const std::filesystem::path dir = TestOutputDir("first-game-frame");
  SettleOnMain();
  const engine::Vector2 europe = CentreOf("Europe");
  Press(europe);
  Release(europe);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  Run(1);  // drawn, and its composites baked; the work ahead begins a frame later
  const Made before = MadeSoFar();
  ASSERT_TRUE(Platform::Screenshot((dir / "before.png").string()));
  Run(120);
  ASSERT_GT(MadeSoFar().composites, before.composites) << "the game window was drawn ahead meanwhile";
  Platform::Invalidate();
  Run(1);
  ASSERT_TRUE(Platform::Screenshot((dir / "after.png").string()));
  EXPECT_EQ(ReadAll(dir / "before.png"), ReadAll(dir / "after.png"));
}

// Opened in the main window's first frames, before it makes anything ahead (the daily ten's run shares the
// game window's background and pieces).
TEST_F(FirstGameFrameTest, OpenedWithNothingMadeAheadTheFirstFramesBakeTheWindowsComposites) {
  const Made first = FirstFramesOf([] {
    Manager()->SetGameScreen(EWindowType::GameWindow, EWindowType::None,
                             {window_args::FromInt(static_cast<int>(ETypeGame::Game50Question)),
                              window_args::From(ETypeRegion::Europe)});
    Run(1);
  });
  // Besides the counters: the background's two layers, the display's panel, buttons and hearts, the prompt,
  // the flag, its frame and the name buttons.
  EXPECT_GE(first.composites, RunTexts + 10);
  EXPECT_GT(first.uploads, RunTexts + 5);
}

}  // namespace
