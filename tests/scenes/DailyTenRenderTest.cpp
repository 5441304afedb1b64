// The daily ten's card on the main window, rendered headless before and after the day's attempt, in English
// and Japanese, to test-output/daily/ under the build folder to be looked at; checked for the date, the run
// of days, the play sign or the score, and the marks lit green for right answers and red for misses. A tap on
// the card starts the day's ten.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainSceneTestSupport.h"
#include "TestOutput.h"
#include "content/Lang.h"
#include "engine/sys/Calendar.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "game/GameWindow.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"

namespace {

struct Case {
  const char* code;
  Language language;
  const char* title;
  const char* streak;
};

const Case Cases[] = {
    {"en", Language::English, "Daily ten", "Days in a row: 3"},
    {"ja", Language::Japanese, "デイリー10問", "連続：3日"},
};

class DailyTenRenderTest : public MainSceneTest {
 protected:
  void TearDown() override {
    engine::Calendar::SetToday(std::nullopt);
    MainSceneTest::TearDown();
  }
  static std::filesystem::path OutputDir() { return TestOutputDir("daily"); }
};

TEST_F(DailyTenRenderTest, TheCardBeforeAndAfterTheDaysAttempt) {
  constexpr int W = 540, H = 960;
  constexpr int Day = 20812;  // 2026-12-25
  engine::Screen::SetSize(W, H);
  engine::OffscreenTarget target(W, H);
  ASSERT_TRUE(target.Ok());
  engine::Calendar::SetToday(Day);
  Boot();
  const std::string card = "Canvas/Windows/MainWindow/Daily/Face/";
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.code);
    Lang::Instance()->SetCurLang(c.language);
    // Two days in a row up to yesterday: not played today, the run still stands.
    DailyRecord& daily = GameData::GetPlayerData()->daily;
    daily = DailyRecord{};
    daily.Record(Day - 2, 0x3FF);
    daily.Record(Day - 1, 0x3FF);
    Manager()->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    Frames(3);
    target.Draw();
    ASSERT_TRUE(target.SavePng((OutputDir() / ("daily_before_" + std::string(c.code) + ".png")).string()));
    EXPECT_EQ(TextOf(card + "DateBadge/Date"), "25");
    EXPECT_EQ(TextOf(card + "Title"), c.title);
    EXPECT_EQ(TextOf(card + "Streak"), Lang::Get("daily_streak", std::string("2")));
    EXPECT_TRUE(Shown(card + "Play"));
    EXPECT_FALSE(Shown(card + "Score"));
    EXPECT_FALSE(Shown(card + "Marks/Mark1"));

    // Today's attempt: seven of ten right at the first tap, the third, sixth and tenth missed.
    daily.Record(Day, 0b0111011011);
    Manager()->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
    Frames(3);
    target.Draw();
    ASSERT_TRUE(target.SavePng((OutputDir() / ("daily_after_" + std::string(c.code) + ".png")).string()));
    EXPECT_EQ(TextOf(card + "Streak"), c.streak);
    EXPECT_EQ(TextOf(card + "Score"), "7/10");
    EXPECT_FALSE(Shown(card + "Play"));
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      const engine::Pixel dot = PixelAtCentreOf(target, card + "Marks/Mark" + std::to_string(i + 1));
      const bool right = i != 2 && i != 5 && i != 9;
      if (right) {
        EXPECT_GT(dot.g, dot.r + 60);
      } else {
        EXPECT_GT(dot.r, dot.g + 60);
      }
    }
  }
  // Midnight passes with the window on screen: a new ten to play, and the run of days still stands.
  engine::Calendar::SetToday(Day + 1);
  Frames(2);
  EXPECT_TRUE(Shown(card + "Play"));
  EXPECT_FALSE(Shown(card + "Score"));
  EXPECT_EQ(TextOf(card + "DateBadge/Date"), "26");
  EXPECT_EQ(TextOf(card + "Streak"), Lang::Get("daily_streak", std::string("3")));
  // A tap on the card starts the day's ten.
  Tap("Canvas/Windows/MainWindow/Daily");
  Frames(2);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  auto* game = dynamic_cast<GameWindow*>(Manager()->GetWindow(EWindowType::GameWindow));
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->IsDaily());
  EXPECT_EQ(game->GameLogic().Progress().MaxQuestion, 10);
}

}  // namespace
