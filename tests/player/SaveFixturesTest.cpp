// The save files of every shape the game has written (tests/player/saves): each reads with its stars, best
// scores, settings and flags' memory intact, through the reader and through the service at boot, and the
// next save keeps all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "PlayerTestSupport.h"
#include "player/PlayerDataModel.h"

namespace {

// Each Fixture names a stored save and the values expected from it, and ExpectHolds compares a
// whole record with them. Two tests run once per fixture: one gives the text straight to
// PlayerDataModel::Read, the other puts it into the empty data folder, starts the service, plays
// one answer, flushes and restarts. The file must be written before the service starts, because
// the start is when it is read. A last test compares the fixture folder with the table, so neither
// gains an entry without the other.
struct Result {
  ETypeRegion region;
  ETypeGame game;
  bool won;
  int score;
};

struct Fixture {
  const char* file;
  bool isDay;
  // -1 means that no language was chosen; the next save replaces it with the language in use.
  int langId;
  float soundVolume;
  bool activeSound;
  // Every result that is not fresh; all others must be fresh.
  std::vector<Result> results;
  int runs;
  // In ascending order of id: the comparison goes element by element, and the boot test finds its
  // insertion place by binary search.
  std::vector<FlagMemoryEntry> memory;
};

// A file that cannot be opened gives an empty string and no exception, so the reader test checks
// for empty text first.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(FLAGQUIZ_SAVE_FIXTURES) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Walks the record's entries, not the fixture's rows, so a stray result in an unlisted place fails
// too. A failed ASSERT leaves only this function; the calling test goes on.
void ExpectHolds(const PlayerDataModel& record, const Fixture& f) {
  EXPECT_EQ(record.isDay, f.isDay);
  EXPECT_EQ(record.langId, f.langId);
  EXPECT_FLOAT_EQ(record.soundVolume, f.soundVolume);
  EXPECT_EQ(record.activeSound, f.activeSound);
  ASSERT_EQ(record.progress.GameRegionProgresses.size(), 6u);
  for (const GameProgressModel& region : record.progress.GameRegionProgresses) {
    ASSERT_EQ(region.TypeGame.size(), 3u);
    for (const TypeGameModel& entry : region.TypeGame) {
      // Starts as a fresh result, and only a row for the same region and game replaces it.
      Result expected{region.TypeRegion, entry.TypeGame, false, 0};
      for (const Result& r : f.results) {
        if (r.region == region.TypeRegion && r.game == entry.TypeGame) expected = r;
      }
      EXPECT_EQ(entry.IsWin, expected.won)
          << "region " << static_cast<int>(region.TypeRegion) << " game " << static_cast<int>(entry.TypeGame);
      EXPECT_EQ(entry.Score, expected.score)
          << "region " << static_cast<int>(region.TypeRegion) << " game " << static_cast<int>(entry.TypeGame);
    }
  }
  EXPECT_EQ(record.memory.runs, f.runs);
  EXPECT_EQ(record.memory.flags, f.memory);
}

// The results of the save of a player who has played for a while; the later save adds the flags' memory.
const std::vector<Result> PlayedResults = {
    {ETypeRegion::Europe, ETypeGame::Game50Question, true, 1275},
    {ETypeRegion::Europe, ETypeGame::Game100Question, false, 830},
    {ETypeRegion::Asia, ETypeGame::TimeGame, true, 412},
    {ETypeRegion::All, ETypeGame::Game50Question, false, 77},
    {ETypeRegion::Oceania, ETypeGame::Game100Question, true, 5050},
};

// Defined after PlayedResults because the rows copy that list during initialisation. Flag 148 is
// in the third memory only, so the boot test meets both a known and a new flag.
const Fixture Fixtures[] = {
    {"2026-12-23-first-save.data", true, -1, 0.3f, true, {}, 0, {}},
    {"2026-12-24-played.data", false, 22, 0.75f, false, PlayedResults, 0, {}},
    {"2026-12-25-flag-memory.data",
     true,
     10,
     0.75f,
     false,
     PlayedResults,
     7,
     {{20, 3, 1, 20811, 6, 3},
      {148, 4, 3, 20812, 7, 1},
      {250, 2, 0, 20800, 2, 3},
      {642, 5, 2, 20812, 7, 2},
      {894, 1, 0, 20812, 7, 2}}},
};

class SaveFixturesTest : public PlayerDataTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(SaveFixturesTest, ReadsWholeWithoutAProblem) {
  const std::string text = ReadFixture(GetParam().file);
  ASSERT_FALSE(text.empty()) << "missing fixture " << GetParam().file;
  ASSERT_EQ(text.find('\n'), std::string::npos) << "the game writes one line and no line break";
  const PlayerDataModel::ReadResult read = PlayerDataModel::Read(text);
  // front() is evaluated only when the expectation fails, so never on an empty list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  ExpectHolds(read.record, GetParam());
}

TEST_P(SaveFixturesTest, BootsWithItAndTheNextSaveKeepsEverything) {
  WriteSaveFile(ReadFixture(GetParam().file));
  GameData* data = StartGameData();
  ASSERT_TRUE(data->SavingAllowed());
  ExpectHolds(*GameData::GetPlayerData(), GetParam());
  EXPECT_EQ(DaySwitcher::Instance()->IsDay, GetParam().isDay);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << "no damage reported, no copy kept";

  // A run is played and saved: what was there stays, and the new answer joins the memory.
  const std::int32_t run = GameData::BeginRun();
  EXPECT_EQ(run, GetParam().runs + 1);
  GameData::SetToday(20813);
  GameData::RecordAnswer(148, true);
  GameData::SetToday(-1);
  ASSERT_TRUE(data->FlushPendingSave());
  // The service behind data ends here, so the checks below go through GameData::GetPlayerData.
  PlayerDataTest::Restart();
  Fixture after = GetParam();
  after.runs = run;
  // Every save writes the language in use: the device's (English here) when none was chosen.
  if (after.langId == -1) after.langId = static_cast<int>(Language::English);
  auto it = std::find_if(after.memory.begin(), after.memory.end(),
                         [](const FlagMemoryEntry& e) { return e.id == 148; });
  if (it == after.memory.end())
    it = after.memory.insert(std::lower_bound(after.memory.begin(), after.memory.end(), 148,
                                              [](const FlagMemoryEntry& e, int id) { return e.id < id; }),
                             FlagMemoryEntry{148, 0, 0, 0, 0, 0});
  it->asked += 1;
  // A new entry's box 0 is first raised to 1, then 1 + 1 gives 2, with MaxBox as the ceiling.
  it->box = std::min(FlagMemory::MaxBox, std::max(it->box, 1) + 1);
  it->lastDay = 20813;
  it->lastRun = run;
  ExpectHolds(*GameData::GetPlayerData(), after);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec))
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Shapes, SaveFixturesTest, ::testing::ValuesIn(Fixtures), [](const auto& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  for (char& c : name) {
    // googletest takes only letters, digits and underscores here, so a-b.data becomes a_b. The
    // cast matters because isalnum is undefined for negative values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

TEST(SaveFixturesListTest, EveryFixtureFileHasItsExpectations) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(FLAGQUIZ_SAVE_FIXTURES)) {
    if (entry.path().extension() == ".data") files.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so both lists are sorted before they are compared.
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected;
  for (const Fixture& f : Fixtures) expected.emplace_back(f.file);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
}

}  // namespace
