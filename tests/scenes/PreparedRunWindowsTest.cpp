// What a run's screen leads to is made ready while the question waits: on the real main scene, run by the
// platform headless, the pictures uploaded and the composites baked by an opening from a run are counted,
// after the run has had its still frames (made ahead: next to nothing) and right after it showed (nothing
// made yet: the opening makes its pictures itself, which shows that the count can see them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRunTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "TestOutput.h"
#include "engine/platform/Platform.h"
#include "gui/windows/GameResultWindow.h"

namespace {

using engine::Platform;

// A window or a screen opened from a run, with what its opening may still make once the run has had its
// still frames.
struct WayOut {
  const char* name;
  bool byEscape;       // the back key; else a tap on `opener`
  const char* opener;  //
  const char* shown;   // on screen once it has opened
  Made most;
};

const WayOut WaysOut[] = {
    {"LeaveQuestion", true, "", "StayButton", {}},
    // The settings button's pressed look, drawn by the tap; and the background's front layer, which the
    // settings share with the run: at this size it is drawn from a composite, and its picture, let go,
    // is read again when the settings' background is set.
    {"Settings", false, "SettingButton", "Flag_en", {.uploads = 2}},
};

// The platform headless over the real main scene, and the ways through a run a player takes.
class RunThroughPlatform : public OnPlatform<GameRunTest> {
 protected:
  // Into a run of `type` from a settled mode selection, until its first question shows.
  void StartRun(const std::string& type) {
    Boot();
    // Not long enough for the main window to draw its own ways on ahead (the settings among them): what a
    // run's opening finds made is what the run made.
    Run(20);
    TapRun("Europe");
    Run(60);
    TapRun(type);
    for (int i = 0; i < 60 && !Shown("Answer1"); ++i) Run(1);
    ASSERT_TRUE(Shown("Answer1"));
  }
  // What the opening of `way` makes: from its key or tap until it has been on screen for a few frames.
  static Made Opening(const WayOut& way) {
    const Made before = MadeSoFar();
    if (way.byEscape) {
      engine::Input::PressKey(engine::Key::Escape);
      Run(1);
    } else {
      TapRun(way.opener);
    }
    for (int i = 0; i < 60 && !Shown(way.shown); ++i) Run(1);
    EXPECT_TRUE(Shown(way.shown)) << way.shown;
    Run(4);
    const Made after = MadeSoFar();
    return after - before;
  }
};

class PreparedRunWindowsTest : public RunThroughPlatform, public ::testing::WithParamInterface<WayOut> {};

TEST_P(PreparedRunWindowsTest, AfterTheRunsStillFramesTheOpeningFindsItsPicturesReady) {
  StartRun("Game50");
  Run(120);  // the player reads the question
  const WayOut& way = GetParam();
  const Made made = Opening(way);
  EXPECT_LE(made.uploads, way.most.uploads);
  EXPECT_LE(made.composites, way.most.composites);
}

TEST_P(PreparedRunWindowsTest, OpenedAtOnceTheOpeningMakesItsOwnPictures) {
  StartRun("Game50");
  Run(3);
  const WayOut& way = GetParam();
  const Made made = Opening(way);
  // At least the card or panel the window stands on, and the texts of its buttons.
  EXPECT_GE(made.uploads, way.most.uploads + 3);
  EXPECT_GE(made.composites, way.most.composites + 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, PreparedRunWindowsTest, ::testing::ValuesIn(WaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

// A window that ends a run, with what ends it and what its opening may still make once the moment before it
// has had its still frames.
enum class EndBy { LastRightAnswer, LastHeart, Clock };

struct RunEnd {
  const char* name;
  const char* type;  // the game type's button
  EndBy by;
  EWindowType window;
  const char* shown;
  std::size_t missedShown;  // flags on the window's missed card
  Made most;
};

const RunEnd RunEnds[] = {
    // The score and the best score, which the last answer's points change.
    {"Win",
     "Game50",
     EndBy::LastRightAnswer,
     EWindowType::WinGameWindow,
     "LikeButton",
     0,
     {.composites = 2, .uploads = 2}},
    // The question a miss keeps on screen, missed at each of the three hearts.
    {"Loss", "Game100", EndBy::LastHeart, EWindowType::LoseGameWindow, "ContinueButton", 1, {}},
    {"LossByTime", "TimeGame", EndBy::Clock, EWindowType::LoseGameWindow, "ContinueButton", 0, {}},
};

class RunEndTest : public RunThroughPlatform {
 protected:
  // Into a run of `end`'s type, up to what ends it: the last question, the last heart, or a clock set to
  // its last seconds.
  void GoToTheEnd(const RunEnd& end) {
    StartRun(end.type);
    Run(60);
    switch (end.by) {
      case EndBy::LastRightAnswer: {
        const int questions = Game()->GameLogic().Progress().MaxQuestion;
        for (int question = 1; question < questions; ++question) AnswerRun(true);
        break;
      }
      case EndBy::LastHeart:
        AnswerRun(false);
        Run(60);
        AnswerRun(false);
        break;
      case EndBy::Clock:
        ASSERT_NE(Game()->_gameMenu->GameClock.Get(), nullptr);
        Game()->_gameMenu->GameClock->SetTime(6);
        break;
    }
  }
  static GameResultWindow* Result(const RunEnd& end) {
    return dynamic_cast<GameResultWindow*>(Manager()->GetWindow(end.window));
  }
  // What the window's first frames make: from the frame that opens it (the answer's own moment aside) until
  // it has been on screen a few frames.
  static Made Ending(const RunEnd& end) {
    if (end.by != EndBy::Clock) {
      const int index = end.by == EndBy::LastRightAnswer ? RightAnswer() : WrongAnswer();
      EXPECT_GE(index, 0);
      TapRun(Answer(index));
    }
    Made before = MadeSoFar();
    for (int i = 0; i < 600 && Manager()->GetWindowType() != end.window; ++i) {
      before = MadeSoFar();
      Run(1);
    }
    EXPECT_EQ(Manager()->GetWindowType(), end.window);
    EXPECT_TRUE(Shown(end.shown)) << end.shown;
    Run(4);
    const Made after = MadeSoFar();
    return after - before;
  }
};

class PreparedRunEndTest : public RunEndTest, public ::testing::WithParamInterface<RunEnd> {};

// Drawn ahead with the result as it stood a moment before, the window shows the run's own result: its
// final score and the flags it missed, the last miss among them.
TEST_P(PreparedRunEndTest, AfterTheStillFramesBeforeTheEndTheWindowFindsItsPicturesReady) {
  const RunEnd& end = GetParam();
  GoToTheEnd(end);
  if (end.by != EndBy::Clock) Run(120);
  const Made made = Ending(end);
  EXPECT_LE(made.uploads, end.most.uploads);
  EXPECT_LE(made.composites, end.most.composites);
  GameResultWindow* result = Result(end);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(TextOf("Score"), std::to_string(Game()->GameLogic().Progress().Scores));
  std::vector<int> missed;
  for (const auto& [id, misses] : Game()->GameLogic().Missed()) missed.push_back(id);
  missed.resize(std::min(missed.size(), result->MissedShown().size()));
  EXPECT_EQ(result->MissedShown(), missed);
  EXPECT_EQ(result->MissedShown().size(), end.missedShown);
}

INSTANTIATE_TEST_SUITE_P(Ends, PreparedRunEndTest, ::testing::ValuesIn(RunEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// The last question answered as soon as it shows, before the win window is drawn ahead: its first frames
// make its pictures. (The loss window has the last miss's second of the right answer shown for it.)
TEST_F(RunEndTest, AWinAtOnceMakesTheWindowsPicturesInItsFirstFrames) {
  const RunEnd& win = RunEnds[0];
  ASSERT_EQ(win.window, EWindowType::WinGameWindow);
  GoToTheEnd(win);
  const Made made = Ending(win);
  // At least the illustration, the card it stands on and the texts of its buttons.
  EXPECT_GE(made.uploads, win.most.uploads + 3);
  EXPECT_GE(made.composites, win.most.composites + 3);
}

class RunScreenTest : public RunThroughPlatform {};

// Drawing what the run leads to ahead, hidden, leaves the run's screen as it was: no question to leave
// asked, no bar, no settings over it; drawn again in full afterwards, it is the picture drawn before.
TEST_F(RunScreenTest, WhatIsMadeAheadLeavesTheQuestionOnScreenAsItWas) {
  const std::filesystem::path dir = TestOutputDir("prepared-run-windows");
  StartRun("Game50");
  Run(10);
  const Made before = MadeSoFar();
  ASSERT_TRUE(Platform::Screenshot((dir / "before.png").string()));
  Run(120);
  ASSERT_GT(MadeSoFar().composites, before.composites) << "what the run leads to was drawn ahead meanwhile";
  EXPECT_FALSE(Game()->IsAskingToLeave());
  Platform::Invalidate();
  Run(1);
  ASSERT_TRUE(Platform::Screenshot((dir / "after.png").string()));
  EXPECT_EQ(ReadAll(dir / "before.png"), ReadAll(dir / "after.png"));
}

}  // namespace
