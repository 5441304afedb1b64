// The daily ten's record: one attempt counted per day, the run of days grows day by day and a day without an
// attempt ends it; saved as the "daily" field, which an older save lacks and a damaged one loses alone.
#include "player/DailyRecord.h"

#include <gtest/gtest.h>

#include "player/PlayerDataModel.h"

namespace {

TEST(DailyRecordTest, OneAttemptADayCountsAndTheRunGrowsDayByDay) {
  DailyRecord daily;
  EXPECT_FALSE(daily.PlayedOn(100));
  EXPECT_EQ(daily.StreakOn(100), 0);
  EXPECT_TRUE(daily.Record(100, 0b1111111011));
  EXPECT_EQ(daily.RightOn(100), 9);
  EXPECT_EQ(daily.StreakOn(100), 1);
  // A second attempt the same day changes nothing.
  EXPECT_FALSE(daily.Record(100, 0b1111111111));
  EXPECT_EQ(daily.RightOn(100), 9);
  EXPECT_EQ(daily.StreakOn(100), 1);
  // The next day: not played yet, the run still stands; played, it grows.
  EXPECT_FALSE(daily.PlayedOn(101));
  EXPECT_EQ(daily.RightOn(101), 0);
  EXPECT_EQ(daily.StreakOn(101), 1);
  EXPECT_TRUE(daily.Record(101, 0));
  EXPECT_EQ(daily.RightOn(101), 0);
  EXPECT_TRUE(daily.Record(102, 1));
  EXPECT_EQ(daily.StreakOn(102), 3);
  // A missed day ends the run: gone on the day after it, and the next attempt starts a new one.
  EXPECT_EQ(daily.StreakOn(104), 0);
  EXPECT_TRUE(daily.Record(104, 1));
  EXPECT_EQ(daily.StreakOn(104), 1);
  // Marks beyond the ten questions are not kept.
  EXPECT_TRUE(daily.Record(105, 0xFFFF));
  EXPECT_EQ(daily.marks, 0x3FF);
  EXPECT_EQ(daily.RightOn(105), 10);
}

TEST(DailyRecordTest, SavedWithTheRecordAndMissingFromAnOlderSave) {
  PlayerDataModel record;
  record.Init();
  record.daily.Record(20812, 0b101);
  record.daily.Record(20813, 0b111);
  const std::string json = record.ToJson();
  EXPECT_NE(json.find(R"("daily":{"day":20813,"marks":7,"streak":2})"), std::string::npos) << json;
  EXPECT_EQ(PlayerDataModel::FromJson(json), record);

  // A save of the game before the daily ten: its stars as they were, no attempt.
  PlayerDataModel::ReadResult old = PlayerDataModel::Read(
      R"({"isDay":false,"langId":22,"soundVolume":0.5,"activeSound":true,"progress":{"GameRegionProgresses":[)"
      R"({"TypeRegion":3,"TypeGame":[{"TypeGame":0,"IsWin":true,"Score":1275}]}]}})");
  EXPECT_TRUE(old.problems.empty());
  EXPECT_EQ(old.record.daily, DailyRecord{});
  EXPECT_TRUE(
      old.record.progress.GetGameProgress(ETypeRegion::Africa).GetProgress(ETypeGame::Game50Question)->IsWin);
}

TEST(DailyRecordTest, ADamagedDailyFieldIsLeftOutWholeAndTheRestReads) {
  for (const char* daily :
       {R"("daily":{"day":20813,"marks":4096,"streak":2})", R"("daily":{"day":20813,"marks":7,"streak":-1})",
        R"("daily":{"day":"today","marks":7,"streak":2})", R"("daily":[1,2])"}) {
    SCOPED_TRACE(daily);
    const PlayerDataModel::ReadResult read =
        PlayerDataModel::Read(std::string(R"({"isDay":false,)") + daily + "}");
    EXPECT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.record.daily, DailyRecord{});
    EXPECT_FALSE(read.record.isDay);
  }
}

}  // namespace
