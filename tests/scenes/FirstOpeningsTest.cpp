// Windows drawn ahead while the screen before them is still: on the real main scene, run by the platform
// headless, a window opened after its opener's still frames finds its pictures uploaded and its composites
// baked, so its first frames make nothing; and what it shows first is what it shows once settled, drawn
// again in full (the work ahead left nothing of its own on screen). Opened at once, before anything could be
// made ahead, the same window makes its pictures in its first frames, which shows that the counts see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameRunTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "TestOutput.h"
#include "core/DaySwitcher.h"
#include "engine/platform/Platform.h"

namespace {

using engine::Platform;

class FirstOpeningsTest : public OnPlatform<GameRunTest> {
 protected:
  // Answers the question on screen right and lets the moment after the answer pass.
  static void AnswerRightRun() {
    TapRun(Answer(RightAnswer()));
    for (int i = 0; i < 300 && Game()->GameLogic().InFeedback(); ++i) Run(1);
    ASSERT_FALSE(Game()->GameLogic().InFeedback()) << "the feedback moment never ended";
  }
};

// The fixture's steps, for the table of ways below.
struct Steps : FirstOpeningsTest {
  using FirstOpeningsTest::AnswerRightRun;
  using FirstOpeningsTest::Run;
  using FirstOpeningsTest::TapRun;
  using GameRunTest::Game;
};

// A way to a window: the steps to the screen it opens from, the tap that opens it, and what shows it.
struct Opening {
  const char* name;
  std::function<void()> toOpener;
  const char* tap;
  std::function<bool()> shown;
};

bool ShownNamed(const char* name) {
  return app::FindShownObject(name) != nullptr;
}

bool Night() {
  return DaySwitcher::Instance() && !DaySwitcher::Instance()->IsDay;
}

const Opening Openings[] = {
    // The main window by night: its background's pictures and every themed piece.
    {"Night", [] {}, "SwitchButton", Night},
    // And back by day, once the night has been on screen a while.
    {"BackToDay",
     [] {
       Steps::Run(120);
       Steps::TapRun("SwitchButton");
     },
     "SwitchButton", [] { return !Night(); }},
    {"LearningList",
     [] {
       Steps::Run(60);
       Steps::TapRun("Europe");
     },
     "LearnButton", [] { return ShownNamed("Entry1"); }},
    // The look-alikes card of the entry at the top of the list's view.
    {"LookAlikesCard",
     [] {
       Steps::Run(60);
       Steps::TapRun("Europe");
       Steps::Run(120);
       Steps::TapRun("LearnButton");
     },
     "Entry1", [] { return ShownNamed("Canvas/Windows/HelpWindow/LookAlikes/Card"); }},
    {"PracticeSummary",
     [] {
       Steps::Run(60);
       Steps::TapRun("Europe");
       Steps::Run(60);
       Steps::TapRun("Practice");
       Steps::Run(60);
       const int questions = Steps::Game()->GameLogic().Progress().MaxQuestion;
       for (int question = 1; question < questions; ++question) Steps::AnswerRightRun();
     },
     nullptr, [] { return ShownNamed("Canvas/Windows/PracticeSummaryWindow/Summary"); }},
};

void PrintTo(const Opening& way, std::ostream* out) {
  *out << way.name;
}

class FirstOpeningTest : public FirstOpeningsTest, public ::testing::WithParamInterface<Opening> {
 protected:
  // Opens the window from its opener after `stillFrames` and returns what its frames made from the tap until
  // it has shown for three frames; its first frame is written to `first`.
  static Made Open(const Opening& way, int stillFrames, const std::filesystem::path& first) {
    way.toOpener();
    Run(stillFrames);
    const std::string tap = way.tap ? way.tap : Answer(RightAnswer());  // no tap: the run's last answer
    engine::SceneObject* object = app::FindShownObject(tap);
    EXPECT_NE(object, nullptr) << tap;
    if (!object) return {};
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Run(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    // Counted from the frame that shows the window.
    Made before = MadeSoFar();
    for (int i = 0; i < 300 && !way.shown(); ++i) {
      before = MadeSoFar();
      Run(1);
    }
    EXPECT_TRUE(way.shown()) << way.name << " never showed";
    EXPECT_TRUE(Platform::Screenshot(first.string()));
    Run(3);
    const Made after = MadeSoFar();
    return after - before;
  }
};

TEST_P(FirstOpeningTest, AfterItsOpenersStillFramesItsFirstFramesMakeNothing) {
  const Opening& way = GetParam();
  const std::filesystem::path dir = TestOutputDir("first-openings");
  Boot();
  const Made made = Open(way, 120, dir / (std::string(way.name) + "_first.png"));
  EXPECT_EQ(made.composites, 0) << "composites baked by the opening";
  EXPECT_EQ(made.uploads, 0) << "pictures uploaded by the opening";
  // Drawn again in full once settled, it is the picture its first frame showed.
  Run(60);
  Platform::Invalidate();
  Run(1);
  ASSERT_TRUE(Platform::Screenshot((dir / (std::string(way.name) + "_settled.png")).string()));
  EXPECT_TRUE(ReadAll(dir / (std::string(way.name) + "_first.png")) ==
              ReadAll(dir / (std::string(way.name) + "_settled.png")))
      << "the first frame differs from the settled window drawn again";
}

// Opened before anything could be made ahead, it settles into the same picture as when drawn again in full.
TEST_P(FirstOpeningTest, OpenedAtOnceItShowsAsItDoesDrawnAgain) {
  const Opening& way = GetParam();
  const std::filesystem::path dir = TestOutputDir("first-openings");
  Boot();
  Open(way, 0, dir / (std::string(way.name) + "_at_once_first.png"));
  ASSERT_TRUE(Platform::Screenshot((dir / (std::string(way.name) + "_at_once.png")).string()));
  Run(60);
  Platform::Invalidate();
  Run(1);
  ASSERT_TRUE(Platform::Screenshot((dir / (std::string(way.name) + "_at_once_settled.png")).string()));
  EXPECT_TRUE(ReadAll(dir / (std::string(way.name) + "_at_once.png")) ==
              ReadAll(dir / (std::string(way.name) + "_at_once_settled.png")));
}

// Drawing the main window ahead by night, the theme turned and turned back, leaves it on screen exactly as
// it was: drawn again in full afterwards, it is the picture drawn before.
TEST_F(FirstOpeningsTest, WhatIsMadeAheadByNightLeavesTheMainWindowAsItWas) {
  const std::filesystem::path dir = TestOutputDir("first-openings");
  Boot();
  Run(20);  // drawn, not yet made ahead by night (half a second on screen)
  const Made before = MadeSoFar();
  ASSERT_TRUE(Platform::Screenshot((dir / "main_before.png").string()));
  Run(120);
  ASSERT_GT(MadeSoFar().composites, before.composites) << "the night was drawn ahead meanwhile";
  EXPECT_FALSE(Night());
  Platform::Invalidate();
  Run(1);
  ASSERT_TRUE(Platform::Screenshot((dir / "main_after.png").string()));
  EXPECT_TRUE(ReadAll(dir / "main_before.png") == ReadAll(dir / "main_after.png"));
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstOpeningTest, ::testing::ValuesIn(Openings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
