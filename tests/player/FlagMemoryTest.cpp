// The memory of the flags: the review boxes and their spacing, what is due, its place in the save file, and
// reading a damaged memory without losing the rest of the record.
#include "player/FlagMemory.h"

#include <gtest/gtest.h>

#include "player/PlayerDataModel.h"

namespace {

// The save test below spells this day out as 20000 in its expected JSON, so the two must change
// together.
constexpr std::int32_t Day = 20000;

TEST(FlagMemoryTest, AMissIsDueAtOnceAndEachRightAnswerWaitsLonger) {
  FlagMemory memory;
  memory.BeginRun();
  EXPECT_FALSE(memory.IsDue(124, Day)) << "a flag never asked is not due";
  memory.Record(124, false, Day);
  EXPECT_EQ(memory.Box(124), 1);
  EXPECT_TRUE(memory.IsDue(124, Day)) << "a missed flag is due the same day";

  // Right answers on the day the flag falls due: up one box each, and the wait grows with the box.
  std::int32_t day = Day;
  // The miss left the flag in box 1, so the first right answer reaches box 2. Moving day on by
  // exactly each box's wait puts every answer on the first day the flag is due.
  for (int box = 2; box <= FlagMemory::MaxBox; ++box) {
    memory.Record(124, true, day);
    EXPECT_EQ(memory.Box(124), box);
    const int wait = FlagMemory::SpacingDays[static_cast<std::size_t>(box)];
    EXPECT_GT(wait, FlagMemory::SpacingDays[static_cast<std::size_t>(box - 1)]);
    EXPECT_FALSE(memory.IsDue(124, day + wait - 1)) << "box " << box;
    EXPECT_TRUE(memory.IsDue(124, day + wait)) << "box " << box;
    day += wait;
  }
  memory.Record(124, true, day);
  EXPECT_EQ(memory.Box(124), FlagMemory::MaxBox) << "the top box holds";
  memory.Record(124, false, day);
  EXPECT_EQ(memory.Box(124), 1) << "a miss starts over";

  const FlagMemoryEntry* entry = memory.Find(124);
  ASSERT_NE(entry, nullptr);
  // One miss, MaxBox - 1 right answers in the loop, one more in the top box and a last miss make
  // MaxBox + 2 questions, two of them missed.
  EXPECT_EQ(entry->asked, FlagMemory::MaxBox + 2);
  EXPECT_EQ(entry->missed, 2);
  EXPECT_EQ(entry->lastDay, day);
  EXPECT_EQ(entry->lastRun, 1);
}

TEST(FlagMemoryTest, AFlagFirstAnsweredRightIsNotDueUntilItsSpacing) {
  FlagMemory memory;
  memory.BeginRun();
  memory.Record(250, true, Day);
  // A first right answer lands in box 2, just as one after a miss does, so a right answer does not
  // leave a flag in box 1.
  EXPECT_EQ(memory.Box(250), 2);
  EXPECT_FALSE(memory.IsDue(250, Day));
  EXPECT_TRUE(memory.IsDue(250, Day + FlagMemory::SpacingDays[2]));
  EXPECT_FALSE(memory.IsDue(250, Day - 30)) << "a clock set back makes nothing due";
}

TEST(FlagMemoryTest, RunsAreCountedAndEntriesStaySortedById) {
  FlagMemory memory;
  memory.BeginRun();
  memory.Record(800, true, Day);
  memory.BeginRun();
  // The second run has no answers but still counts, so the two answers after this call carry run
  // 3.
  memory.BeginRun();
  memory.Record(4, false, Day + 1);
  memory.Record(250, true, Day + 1);
  ASSERT_EQ(memory.flags.size(), 3u);
  EXPECT_EQ(memory.flags[0].id, 4);
  EXPECT_EQ(memory.flags[1].id, 250);
  EXPECT_EQ(memory.flags[2].id, 800);
  EXPECT_EQ(memory.Find(800)->lastRun, 1);
  EXPECT_EQ(memory.Find(4)->lastRun, 3);
  EXPECT_EQ(memory.runs, 3);
}

PlayerDataModel RecordWithMemory() {
  PlayerDataModel record;
  record.Init();
  record.progress.SetGameProgress(ETypeRegion::Africa, ETypeGame::TimeGame, true, 321);
  record.memory.BeginRun();
  record.memory.Record(148, false, Day);
  record.memory.Record(642, true, Day);
  return record;
}

TEST(FlagMemorySaveTest, TheMemoryFollowsTheProgressInTheSaveFileAndReadsBackWhole) {
  const PlayerDataModel record = RecordWithMemory();
  const std::string text = record.ToJson();
  // Each flag is saved as id, asked, missed, last day, last run and box. Flag 148 was asked once
  // and missed once, on day 20000 in run 1, and is in box 1; 642 was answered right and is in box
  // 2.
  EXPECT_NE(
      text.find(R"(}]}]},"memory":{"runs":1,"flags":[[148,1,1,20000,1,1],[642,1,0,20000,1,2]]},"daily":)"),
      std::string::npos)
      << text;
  EXPECT_EQ(PlayerDataModel::FromJson(text), record);
}

TEST(FlagMemorySaveTest, ASaveWithoutTheMemoryReadsWithItsStarsAndAnEmptyMemory) {
  PlayerDataModel old = RecordWithMemory();
  old.memory = {};
  std::string text = old.ToJson();
  // This cuts to the end of the text, so the daily field after the memory goes too, and the brace
  // added next closes the root object again. Both fields then read as their defaults, which is
  // what old holds.
  text.erase(text.find(R"(,"memory")"), std::string::npos);
  text += "}";
  ASSERT_EQ(text.find("memory"), std::string::npos);
  PlayerDataModel::ReadResult read = PlayerDataModel::Read(text);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.record, old);
  EXPECT_TRUE(read.record.progress.GetGameProgress(ETypeRegion::Africa).TypeGame[2].IsWin);
  EXPECT_TRUE(read.record.memory.flags.empty());
}

struct DamagedMemory {
  const char* name;
  const char* memory;
  // Ascending, because the reader sorts: the Clean case lists 8 before 4 and expects 4, 8.
  std::vector<std::int32_t> keptIds;
  std::size_t problems;
};

class DamagedMemoryTest : public ::testing::TestWithParam<DamagedMemory> {};

TEST_P(DamagedMemoryTest, KeepsWhatCanBeReadAndTheStars) {
  const DamagedMemory& c = GetParam();
  PlayerDataModel base = RecordWithMemory();
  base.memory = {};
  std::string text = base.ToJson();
  // 30 is the length of the empty memory field being replaced. If ToJson wrote it differently,
  // find would return npos and replace would throw, so the test cannot pass on undamaged text.
  text.replace(text.find(R"("memory":{"runs":0,"flags":[]})"), 30, std::string(R"("memory":)") + c.memory);
  const PlayerDataModel::ReadResult read = PlayerDataModel::Read(text);
  EXPECT_EQ(read.problems.size(), c.problems) << text;
  for (const std::string& problem : read.problems) {
    EXPECT_EQ(problem.rfind("memory", 0), 0u) << "names the place: " << problem;
    EXPECT_EQ(problem.find("json.exception"), std::string::npos) << problem;
  }
  EXPECT_EQ(read.record.progress, base.progress) << "the stars survive a damaged memory";
  std::vector<std::int32_t> ids;
  for (const FlagMemoryEntry& e : read.record.memory.flags) ids.push_back(e.id);
  EXPECT_EQ(ids, c.keptIds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMemoryTest,
    ::testing::Values(
        DamagedMemory{"Clean", R"({"runs":2,"flags":[[8,2,1,9,2,1],[4,1,0,9,1,2]]})", {4, 8}, 0},
        DamagedMemory{"NotAnObject", R"([1,2,3])", {}, 1},
        DamagedMemory{"FlagsNotAList", R"({"runs":2,"flags":{"8":1}})", {}, 1},
        DamagedMemory{"ShortEntry", R"({"runs":2,"flags":[[8,2,1],[4,1,0,9,1,2]]})", {4}, 1},
        DamagedMemory{"MoreMissedThanAsked", R"({"runs":2,"flags":[[8,2,3,9,2,1],[4,1,0,9,1,2]]})", {4}, 1},
        DamagedMemory{"BoxOutOfRange", R"({"runs":2,"flags":[[8,2,1,9,2,9],[4,1,0,9,1,2]]})", {4}, 1},
        DamagedMemory{"TextInEntry", R"({"runs":2,"flags":[[8,"2",1,9,2,1],[4,1,0,9,1,2]]})", {4}, 1},
        DamagedMemory{"NegativeRuns", R"({"runs":-2,"flags":[[4,1,0,9,1,2]]})", {4}, 1},
        DamagedMemory{"SecondEntryOfAnId", R"({"runs":2,"flags":[[4,2,1,9,2,3],[4,1,0,9,1,2]]})", {4}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlagMemorySaveTest, ASecondEntryOfAFlagMergesToTheLowerBoxAndTheHigherCounts) {
  const auto read = PlayerDataModel::Read(R"({"memory":{"runs":1,"flags":[[4,2,1,9,2,3],[4,5,0,7,1,2]]}})");
  const FlagMemoryEntry* entry = read.record.memory.Find(4);
  ASSERT_NE(entry, nullptr);
  // Asked is max(2, 5) = 5, missed max(1, 0) = 1, the day max(9, 7) = 9, the run max(2, 1) = 2 and
  // the box min(3, 2) = 2. The saved run counter of 1 is raised to that run 2.
  EXPECT_EQ(*entry, (FlagMemoryEntry{4, 5, 1, 9, 2, 2}));
  EXPECT_EQ(read.record.memory.runs, 2) << "the run counter never trails an answer it counted";
}

TEST(FlagMemorySaveTest, AMemoryOfEveryFlagStaysSmall) {
  PlayerDataModel record;
  record.Init();
  for (int run = 0; run < 3000; ++run) record.memory.BeginRun();
  // Ids 603 to 1320, 40 questions each and four-digit runs make long entries: the last is
  // [1320,40,26,24000,3000,2], 25 characters, so the 240 flags take roughly 6 KB of the 16 KB
  // allowed.
  for (int id = 1; id <= 240; ++id) {
    for (int i = 0; i < 40; ++i) record.memory.Record(id * 3 + 600, i % 3 == 0, Day + 4000);
  }
  const std::string text = record.ToJson();
  EXPECT_LT(text.size(), 16u * 1024u) << text.size();
  EXPECT_EQ(PlayerDataModel::FromJson(text), record);
}

}  // namespace
