// The heads-up display of a run: question count, hearts and score from the run record, the clock of the
// timed game (frame time, extra seconds, the end action called once, pause and resume, the hand, the dial
// and the dotted time text), and the clock and the settings button taking turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UIGameAnswers.h"
#include "game/UIGameClock.h"
#include "game/UIGameHearts.h"
#include "game/UIGameMenu.h"
#include "game/UIGameReward.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/WidgetTestSupport.h"
#include "quiz/InGameProgress.h"

namespace {

using engine::SceneObject;

// Builds a display by hand from bare scene objects and wires each widget's fields itself, so the
// tests depend on no scene builder. They drive it through the menu's calls and read back texts,
// fill amounts and the clock's state.
class HeadsUpDisplayTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    Build("GameMenu", canvas, [&](SceneObject& o) {
      menu = o.AddComponent<UIGameMenu>();
      auto text = [&o](const char* name) {
        return SceneObject::Create(name, &o)->AddComponent<engine::Text>();
      };
      auto* answers = SceneObject::Create("Answers", &o)->AddComponent<UIGameAnswers>();
      answers->_answersText = text("AnswersText");
      auto* hearts = SceneObject::Create("Hearts", &o)->AddComponent<UIGameHearts>();
      heart = SceneObject::Create("Heart", &o)->AddComponent<engine::Image>();
      heart->Type = engine::ImageType::Filled;
      hearts->_heartBackground = heart;
      hearts->_heartsCountText = text("HeartsText");
      auto* reward = SceneObject::Create("Reward", &o)->AddComponent<UIGameReward>();
      reward->_rewardText = text("RewardText");
      SceneObject* clockObject = SceneObject::Create("Clock", &o);
      clock = clockObject->AddComponent<UIGameClock>();
      hand = SceneObject::Create("Hand", clockObject);
      dial = SceneObject::Create("Fill", clockObject)->AddComponent<engine::Image>();
      dial->Type = engine::ImageType::Filled;
      clock->_arrowTransform = hand;
      clock->_background_filler = dial;
      clock->_timeText = SceneObject::Create("Time", clockObject)->AddComponent<engine::Text>();
      menu->BackButton = SceneObject::Create("Back", &o)->AddComponent<UIButton>();
      menu->SettingButton = SceneObject::Create("Settings", &o)->AddComponent<UIButton>();
      menu->GameAnswers = answers;
      menu->GameHearts = hearts;
      menu->GameReward = reward;
      menu->GameClock = clock;
    });
    // The end action only counts its calls, so a test can tell an end that never came from one
    // that came twice.
    menu->Setup([this] { ++ends; });
    Frames(1);
  }

  [[nodiscard]] std::string Text(const char* name) const {
    return menu->Owner().FindDeep(name)->GetComponent<engine::Text>()->GetText();
  }
  [[nodiscard]] std::string TimeText() const { return clock->_timeText->GetText(); }

  // Filled in while SetUp builds the tree; the fixture only points at these objects and never
  // deletes them.
  UIGameMenu* menu = nullptr;
  UIGameClock* clock = nullptr;
  SceneObject* hand = nullptr;
  engine::Image* dial = nullptr;
  engine::Image* heart = nullptr;
  // Starts at 0 in each test, since gtest makes a new fixture object for every one.
  int ends = 0;
};

// The heart's fill is the share of hearts left, held between 0 and 1: 1 of 3 gives a third, 5 of 3
// stays at 1, and 0 of 0 gives 0 instead of a division by zero. With no hearts left the text is
// empty, not "0".
TEST_F(HeadsUpDisplayTest, ShowsCountHeartsAndScoreOfTheRecordItKeeps) {
  EXPECT_EQ(menu->GetData(), nullptr);
  const struct {
    int maxHearts, curHearts, maxQuestion, curQuestion, scores;
    const char* count;
    const char* hearts;
    float fill;
  } cases[] = {
      {3, 3, 50, 1, 0, "1/50", "3", 1.0f},
      {3, 1, 100, 1, 7, "1/100", "1", 1.0f / 3},
      {3, 0, 50, 12, 78, "12/50", "", 0.0f},
      {3, 5, 100, 37, 1275, "37/100", "5", 1.0f},  // a continued run: more hearts than at the start
      {0, 0, 50, 50, 5050, "50/50", "", 0.0f},
  };
  // Declared outside the loop and refilled in place, so every pass hands over the same address for
  // GetData to be compared with.
  InGameProgress progress;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    progress.MaxHearts = c.maxHearts;
    progress.CurHearts = c.curHearts;
    progress.MaxQuestion = c.maxQuestion;
    progress.CurQuestion = c.curQuestion;
    progress.Scores = c.scores;
    menu->SetData(progress);
    EXPECT_EQ(menu->GetData(), &progress) << "the record itself, not a copy";
    EXPECT_EQ(Text("AnswersText"), c.count);
    EXPECT_EQ(Text("HeartsText"), c.hearts);
    EXPECT_FLOAT_EQ(heart->FillAmount, c.fill);
    EXPECT_EQ(Text("RewardText"), std::to_string(c.scores));
  }
}

TEST_F(HeadsUpDisplayTest, ClockAndSettingsButtonNeverShowTogether) {
  menu->ShowClock(true);
  EXPECT_TRUE(clock->Owner().ActiveSelf());
  EXPECT_FALSE(menu->SettingButton->Owner().ActiveSelf());
  menu->ShowClock(false);
  EXPECT_FALSE(clock->Owner().ActiveSelf());
  EXPECT_TRUE(menu->SettingButton->Owner().ActiveSelf());
}

TEST_F(HeadsUpDisplayTest, TimedRunStartsAt3Colon01WithTheHandAtTheTopAndTheDialEmpty) {
  menu->ShowClock(true);
  menu->SetTime(180);
  menu->StartTime(true);
  menu->AddTime(2);  // the first question's extra time
  // One default frame is a small fraction of a second, so about 181.98 s remain, which rounds down
  // to 181 s, or 3:01. The hand and the dial have moved only slightly, hence the narrow bounds
  // below.
  Frames(1);
  EXPECT_EQ(TimeText(), "3:01") << "182 s less one frame, rounded down";
  EXPECT_LT(hand->Transform().LocalRotation, 0) << "turns clockwise";
  EXPECT_GT(hand->Transform().LocalRotation, -0.1f);
  EXPECT_GT(dial->FillAmount, 0);
  EXPECT_LT(dial->FillAmount, 0.001f);
  EXPECT_EQ(ends, 0);
}

TEST_F(HeadsUpDisplayTest, TimeTextIsDottedFromAMinuteUpAndPlainSecondsBelow) {
  // Time used after each step of one second, with 125.5 s allowed.
  menu->ShowClock(true);
  // The odd half second keeps each reading away from a whole second, where a tiny float error
  // could change the text: 125.5 - 60 leaves 65.5, shown as 1:05, and 125.5 - 66 leaves 59.5,
  // shown as 59.
  menu->SetTime(125.5f);
  menu->StartTime(true);
  std::vector<std::string> shown;
  // The small tolerance prevents an extra one-second frame when the summed time falls just short
  // of the target.
  for (float used : {5.0f, 60.0f, 66.0f, 70.0f, 118.0f}) {
    while (clock->CurTime() + 1e-3f < used) Frames(1, 1.0f);
    shown.push_back(TimeText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2:00", "1:05", "59", "55", "7"}));
}

TEST_F(HeadsUpDisplayTest, TimeUpCallsTheEndOnceAndKeepsTheLastText) {
  menu->ShowClock(true);
  menu->SetTime(2);
  menu->StartTime(true);
  Frames(3, 0.5f);
  EXPECT_EQ(TimeText(), "0") << "0.5 s left";
  // Taken before the last frame, to show that the frame which ends the run no longer moves the
  // hand.
  const float handBefore = hand->Transform().LocalRotation;
  Frames(1, 0.5f);
  EXPECT_EQ(ends, 1) << "on the frame the time used reaches the time allowed";
  EXPECT_FALSE(clock->IsRunning());
  EXPECT_EQ(TimeText(), "0") << "the display keeps the frame before";
  EXPECT_FLOAT_EQ(hand->Transform().LocalRotation, handBefore);
  Frames(10, 0.5f);
  EXPECT_EQ(ends, 1) << "and only once";
}

TEST_F(HeadsUpDisplayTest, EachQuestionsTwoSecondsKeepTheClockGoing) {
  menu->ShowClock(true);
  menu->SetTime(3);
  menu->StartTime(true);
  // Each round uses 2 s and then earns 2, so the clock is always 1 s short of its limit when the
  // time is added: 2 of 3, 4 of 5, up to 10 of 11.
  for (int question = 0; question < 5; ++question) {
    Frames(2, 1.0f);
    menu->AddTime(2);  // a right answer shows the next question
  }
  EXPECT_EQ(ends, 0) << "10 s used of 3 + 5 x 2 allowed";
  EXPECT_FLOAT_EQ(clock->MaxTime(), 13);
  Frames(3, 1.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(HeadsUpDisplayTest, PausedOrHiddenClockKeepsItsTimeAndResumes) {
  menu->ShowClock(true);
  menu->SetTime(10);
  menu->StartTime(true);
  Frames(4, 1.0f);
  menu->StartTime(false);
  // Twenty seconds is more than the 10 allowed, so a clock that kept counting would have ended the
  // run here.
  Frames(20, 1.0f);
  EXPECT_FLOAT_EQ(clock->CurTime(), 4);
  menu->AddTime(1);  // also while paused
  menu->StartTime(true);
  // Hidden while running, unlike the pause above: only the missing frames hold the time now.
  menu->ShowClock(false);
  Frames(20, 1.0f);
  EXPECT_FLOAT_EQ(clock->CurTime(), 4) << "a hidden clock gets no frames";
  menu->ShowClock(true);
  Frames(1, 1.0f);
  // 4 + 1 s used of 10 + 1 allowed leaves 6; without the second added during the pause it would
  // read 5.
  EXPECT_EQ(TimeText(), "6");
  EXPECT_EQ(ends, 0);
  Frames(6, 1.0f);
  EXPECT_EQ(ends, 1) << "11 s allowed";
}

TEST_F(HeadsUpDisplayTest, SetTimeRearmsAndDropsTheAddedTime) {
  menu->ShowClock(true);
  menu->SetTime(5);
  menu->AddTime(100);
  menu->StartTime(true);
  Frames(10, 1.0f);
  // Called on a running clock with 10 of 105 s used. It clears both the time used and the extra
  // 100 s but leaves the clock running, so the five frames below end it without another StartTime.
  menu->SetTime(5);
  EXPECT_FLOAT_EQ(clock->CurTime(), 0);
  EXPECT_FLOAT_EQ(clock->MaxTime(), 5);
  Frames(5, 1.0f);
  EXPECT_EQ(ends, 1);
  // The end of one run and a new timed run: the clock starts again from a fresh time.
  menu->SetTime(180);
  // The clock stopped itself at the end above, so a new run sets its time and then starts it; one
  // second later 179 s remain, shown as 2:59.
  menu->StartTime(true);
  Frames(1, 1.0f);
  EXPECT_EQ(TimeText(), "2:59");
}

}  // namespace
