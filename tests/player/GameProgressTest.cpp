// Progress records: sticky wins, best scores, the six regions in their order, and the repair of records that
// only a damaged file can hold.
#include "player/GameProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The order every full entry list must have; ExpectFresh compares by position, so slot 0 is the
// 50-question game, slot 1 the 100-question game and slot 2 the timed one.
constexpr ETypeGame AllGames[] = {ETypeGame::Game50Question, ETypeGame::Game100Question, ETypeGame::TimeGame};

// Checks that a region record equals one never played: the given region and three entries, each
// equal to a newly built one, which means not won with score 0.
void ExpectFresh(const GameProgressModel& record, ETypeRegion region) {
  EXPECT_EQ(record.TypeRegion, region);
  // Guards the indexing below: a shorter list would be read past its end. In a helper ASSERT
  // leaves only the helper, so the calling test still runs on.
  ASSERT_EQ(record.TypeGame.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(record.TypeGame[i], TypeGameModel(AllGames[i])) << "entry " << i;
  }
}

TEST(TypeGameModelTest, NewEntries) {
  EXPECT_EQ(TypeGameModel(), TypeGameModel(ETypeGame::Game50Question));
  const TypeGameModel timed(ETypeGame::TimeGame);
  EXPECT_EQ(timed.TypeGame, ETypeGame::TimeGame);
  EXPECT_FALSE(timed.IsWin);
  EXPECT_EQ(timed.Score, 0);
}

// Each row: a series of finished runs of one game type, and the entry they leave.
struct RunsCase {
  const char* name;
  std::vector<std::pair<bool, int>> runs;  // won, score
  bool isWin;
  int score;
};

// Test names and failure messages show the case name, not the bytes.
void PrintTo(const RunsCase& c, std::ostream* os) {
  *os << c.name;
}

// Each RunsCase goes through the single test body below, and its name becomes part of the test
// name, so names must be unique and free of spaces.
class StickyWinsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(StickyWinsTest, WinStaysAndScoreKeepsTheBest) {
  GameProgressModel region(ETypeRegion::Asia);
  // The win flag and the score are kept independently. The runs (won, 30) and then (lost, 40)
  // leave a won entry with 40, a pair that no single run produced.
  for (const auto& [won, score] : GetParam().runs) region.SetProgress(ETypeGame::Game100Question, won, score);
  const TypeGameModel* entry = region.GetProgress(ETypeGame::Game100Question);
  // GetProgress returns null for a type without an entry, so this has to stop the test before the
  // dereferences below.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->IsWin, GetParam().isWin);
  EXPECT_EQ(entry->Score, GetParam().score);
  // The other types are untouched.
  EXPECT_EQ(*region.GetProgress(ETypeGame::Game50Question), TypeGameModel(ETypeGame::Game50Question));
  EXPECT_EQ(*region.GetProgress(ETypeGame::TimeGame), TypeGameModel(ETypeGame::TimeGame));
}

INSTANTIATE_TEST_SUITE_P(Runs, StickyWinsTest,
                         ::testing::Values(RunsCase{"LostThenLost", {{false, 12}, {false, 7}}, false, 12},
                                           RunsCase{"WonThenLostHigher", {{true, 30}, {false, 40}}, true, 40},
                                           RunsCase{"LostHigherThenWon", {{false, 50}, {true, 10}}, true, 50},
                                           RunsCase{
                                               "WonThenLostLower", {{true, 5050}, {false, 3}}, true, 5050},
                                           RunsCase{"ZeroScoreLoss", {{false, 0}}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameProgressTest, NewGameLaysOutSixFreshRegionsInOrder) {
  GameProgress progress;
  EXPECT_TRUE(progress.GameRegionProgresses.empty());
  progress.NewGame();
  // Leaves a win behind, so that the second NewGame has something to discard; it must replace the
  // six records, not keep them or append six more.
  progress.SetGameProgress(ETypeRegion::Europe, ETypeGame::TimeGame, true, 99);
  progress.NewGame();
  const ETypeRegion expected[] = {ETypeRegion::Africa, ETypeRegion::America, ETypeRegion::Asia,
                                  ETypeRegion::Europe, ETypeRegion::Oceania, ETypeRegion::All};
  ASSERT_EQ(progress.GameRegionProgresses.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) ExpectFresh(progress.GameRegionProgresses[i], expected[i]);
}

// A result for All goes into a record of its own and doesn't spread to the five regions.
TEST(GameProgressTest, WholeWorldIsKeptApartFromTheRegions) {
  GameProgress progress;
  progress.NewGame();
  progress.SetGameProgress(ETypeRegion::All, ETypeGame::Game50Question, true, 1275);
  EXPECT_TRUE(progress.GetGameProgress(ETypeRegion::All).GetProgress(ETypeGame::Game50Question)->IsWin);
  for (ETypeRegion region : {ETypeRegion::Europe, ETypeRegion::Asia, ETypeRegion::America,
                             ETypeRegion::Africa, ETypeRegion::Oceania}) {
    ExpectFresh(progress.GetGameProgress(region), region);
  }
}

TEST(GameProgressTest, EmptyEntryListIsRefilledOnLookup) {
  GameProgress progress;
  progress.NewGame();
  // Index 2 follows from the order NewGame lays out: Africa, America, Asia. The record keeps its
  // region and loses just its entries.
  progress.GameRegionProgresses[2].TypeGame.clear();  // Asia
  ExpectFresh(progress.GetGameProgress(ETypeRegion::Asia), ETypeRegion::Asia);
}

TEST(GameProgressTest, MissingRegionIsAddedFreshOnLookup) {
  GameProgress progress;
  progress.GameRegionProgresses.emplace_back(ETypeRegion::Europe);
  // Storing for an absent region appends a fresh record and then writes into it, so Europe stays
  // at index 0 and Oceania lands at index 1.
  progress.SetGameProgress(ETypeRegion::Oceania, ETypeGame::TimeGame, true, 8);
  ASSERT_EQ(progress.GameRegionProgresses.size(), 2u);
  EXPECT_EQ(progress.GameRegionProgresses[1].TypeRegion, ETypeRegion::Oceania);
  EXPECT_TRUE(progress.GameRegionProgresses[1].GetProgress(ETypeGame::TimeGame)->IsWin);
}

TEST(GameProgressTest, CompleteRegionsAddsWhatIsMissingAndKeepsWhatIsThere) {
  GameProgress progress;
  GameProgressModel asia(ETypeRegion::Asia);
  asia.SetProgress(ETypeGame::Game50Question, true, 77);
  progress.GameRegionProgresses.push_back(asia);
  // Only the default constructor leaves the entry list empty; constructing with a region would
  // fill it and leave nothing to repair.
  GameProgressModel emptyAll;
  emptyAll.TypeRegion = ETypeRegion::All;
  progress.GameRegionProgresses.push_back(emptyAll);

  progress.CompleteRegions();
  ASSERT_EQ(progress.GameRegionProgresses.size(), 6u);
  // Records already present keep their positions and results, here Asia at 0 and All at 1. The
  // four missing ones follow in NewGame order.
  EXPECT_EQ(progress.GameRegionProgresses[0], asia);
  ExpectFresh(progress.GameRegionProgresses[1], ETypeRegion::All);
  const ETypeRegion added[] = {ETypeRegion::Africa, ETypeRegion::America, ETypeRegion::Europe,
                               ETypeRegion::Oceania};
  for (std::size_t i = 0; i < 4; ++i) ExpectFresh(progress.GameRegionProgresses[2 + i], added[i]);
}

// SetProgress on a record lacking the entry resets the whole record first, so the 50-question win
// with 40 is lost as well; only the region and the new result remain.
TEST(GameProgressModelTest, RecordLackingTheEntryIsResetBeforeStoring) {
  GameProgressModel region(ETypeRegion::Africa);
  region.SetProgress(ETypeGame::Game50Question, true, 40);
  region.TypeGame.erase(region.TypeGame.begin() + 2);  // no timed entry
  region.SetProgress(ETypeGame::TimeGame, false, 12);
  ASSERT_EQ(region.TypeGame.size(), 3u);
  EXPECT_EQ(region.TypeRegion, ETypeRegion::Africa);
  EXPECT_EQ(*region.GetProgress(ETypeGame::Game50Question), TypeGameModel(ETypeGame::Game50Question));
  EXPECT_EQ(region.GetProgress(ETypeGame::TimeGame)->Score, 12);
}

// A default-built record is Europe with no entries, and a lookup on the const record returns null
// instead of adding one.
TEST(GameProgressModelTest, ConstructionAndLookup) {
  const GameProgressModel fromReader;
  EXPECT_EQ(fromReader.TypeRegion, ETypeRegion::Europe);
  EXPECT_TRUE(fromReader.TypeGame.empty());
  EXPECT_EQ(fromReader.GetProgress(ETypeGame::Game50Question), nullptr);
  ExpectFresh(GameProgressModel(ETypeRegion::Oceania), ETypeRegion::Oceania);
}

}  // namespace
