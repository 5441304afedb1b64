// The daily ten played in the game window: the day's ten flags of the whole world in their order, the same
// ten for two runs on one date and others the next day; its end counts the day once, with the first-tap
// marks, and leads to the main window; the records of the game types stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "engine/sys/Calendar.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"
#include "quiz/DailyTen.h"
#include "quiz/GameModeFlag.h"

namespace {

class DailyTenRunTest : public GameWindowTest {
 protected:
  void TearDown() override {
    engine::Calendar::SetToday(std::nullopt);
    GameWindowTest::TearDown();
  }
  // The id of the flag asked on screen: the picture of the picture view, or the right button's in the name
  // view.
  [[nodiscard]] int Asked() const {
    const int right = RightAnswer();
    const engine::Image* image =
        PictureViewShown() ? PictureView()->_image->_image.Get()
                           : NameView()->_answerButtons.at(static_cast<std::size_t>(right))->_image.Get();
    return std::stoi(image->Sprite->Name());
  }
  // Plays the daily ten of `day` to its end, tapping a wrong answer first on the questions in `miss`; the ids
  // asked, in order.
  std::vector<int> Play(int day, const std::vector<int>& miss = {}) {
    engine::Calendar::SetToday(day);
    Open({window_args::Daily});
    std::vector<int> asked;
    for (int question = 0; question < 10 && window->IsShow(); ++question) {
      asked.push_back(Asked());
      if (std::find(miss.begin(), miss.end(), question) != miss.end()) TapWrong();
      TapRight();
    }
    return asked;
  }
  [[nodiscard]] static std::vector<int> Expected(int day) {
    std::vector<int> ids;
    for (const IGameDataParticleModel* item : *GameDataModel::GetData(ETypeDataModel::Flags))
      ids.push_back(item->GetID());
    return DailyTen::PickIds(ids, day);
  }
};

TEST_F(DailyTenRunTest, TheSameTenOnADateAnotherTenTheNextDayAndEachDayCountedOnce) {
  constexpr int Day = 20812;  // 2026-12-25
  const std::vector<int> first = Play(Day, {2, 7});
  EXPECT_EQ(first, Expected(Day));
  EXPECT_EQ(Progress().MaxQuestion, 10);
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(Other(EWindowType::MainWindow)->calls.size(), 1u) << "the end leads to the main window";
  EXPECT_TRUE(Other(EWindowType::WinGameWindow)->calls.empty());
  const DailyRecord& daily = GameData::GetPlayerData()->daily;
  EXPECT_EQ(daily.day, Day);
  EXPECT_EQ(daily.marks, 0b1101111011);
  EXPECT_EQ(daily.RightOn(Day), 8);
  EXPECT_EQ(daily.StreakOn(Day), 1);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->IsSavePending());
  // No game type's record changes.
  for (const GameProgressModel& region : GameData::GetPlayerData()->progress.GameRegionProgresses) {
    for (const TypeGameModel& type : region.TypeGame) {
      EXPECT_FALSE(type.IsWin);
      EXPECT_EQ(type.Score, 0);
    }
  }

  // Again the same day: the same ten, and the first attempt stays the one counted.
  EXPECT_EQ(Play(Day), first);
  EXPECT_EQ(GameData::GetPlayerData()->daily.marks, 0b1101111011);

  // The next day: another ten, and the run of days grows.
  const std::vector<int> next = Play(Day + 1);
  EXPECT_EQ(next, Expected(Day + 1));
  EXPECT_NE(next, first);
  EXPECT_EQ(GameData::GetPlayerData()->daily.RightOn(Day + 1), 10);
  EXPECT_EQ(GameData::GetPlayerData()->daily.StreakOn(Day + 1), 2);
  // An ordinary run after it draws at random over its region again.
  Open({"0", "0"});
  EXPECT_FALSE(window->IsDaily());
  EXPECT_EQ(Progress().MaxQuestion, 50);
}

TEST_F(DailyTenRunTest, ALostDailyTenCountsTheQuestionsLeftAsMissedAndLeavingLeadsHome) {
  constexpr int Day = 20900;
  engine::Calendar::SetToday(Day);
  Open({window_args::Daily});
  TapRight();
  TapRight();
  // Three wrong taps on the third question: the hearts are gone.
  TapWrong();
  TapWrong();
  TapWrong();
  EXPECT_FALSE(window->IsShow());
  EXPECT_EQ(Other(EWindowType::MainWindow)->calls.size(), 1u);
  EXPECT_TRUE(Other(EWindowType::LoseGameWindow)->calls.empty()) << "no continue for the daily ten";
  EXPECT_EQ(GameData::GetPlayerData()->daily.marks, 0b11);

  // The back button's leave question leads to the main window, not a region's mode selection.
  engine::Calendar::SetToday(Day + 1);
  Open({window_args::Daily});
  Tap(window->_gameMenu->BackButton->Owner());
  ASSERT_TRUE(window->IsAskingToLeave());
  Tap(window->_leaveButton->Owner());
  EXPECT_EQ(Other(EWindowType::MainWindow)->calls.size(), 2u);
  EXPECT_TRUE(Other(EWindowType::SelectModeWindow)->calls.empty());
  EXPECT_EQ(GameData::GetPlayerData()->daily.day, Day) << "an attempt left half-way does not count";
}

}  // namespace
