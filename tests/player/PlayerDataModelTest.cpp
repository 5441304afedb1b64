// The saved record as one line of JSON: field order, the values of a new record, fields the text lacks, and
// texts that must be refused as a whole, and the reader that keeps what can be read of a damaged one.
#include "player/PlayerDataModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Written out by hand instead of through ToJson, so that the expected text doesn't depend on the
// writer it checks.
std::string FreshEntries() {
  return R"([{"TypeGame":0,"IsWin":false,"Score":0},{"TypeGame":1,"IsWin":false,"Score":0},)"
         R"({"TypeGame":2,"IsWin":false,"Score":0}])";
}

// The region is given by its stored number: Europe 0, Asia 1, America 2, Africa 3, Oceania 4, All
// 5.
std::string FreshRegion(int region) {
  return R"({"TypeRegion":)" + std::to_string(region) + R"(,"TypeGame":)" + FreshEntries() + "}";
}

// The baseline for most tests here. The reader falls back to these same values for fields that are
// absent or unreadable.
PlayerDataModel NewRecord() {
  PlayerDataModel record;
  record.Init();
  return record;
}

TEST(PlayerDataModelTest, NewRecordIsOneLineInFieldOrder) {
  std::string regions;
  // These numbers are the NewGame order Africa, America, Asia, Europe, Oceania, All, which isn't
  // numeric order. The comma goes before each region but the first.
  for (int region : {3, 2, 1, 0, 4, 5}) regions += (regions.empty() ? "" : ",") + FreshRegion(region);
  const std::string expected = R"({"isDay":true,"langId":-1,"soundVolume":1,"activeSound":true,)"
                               R"("progress":{"GameRegionProgresses":[)" +
                               regions + R"(]},"memory":{"runs":0,"flags":[]}})";
  EXPECT_EQ(NewRecord().ToJson(), expected);
}

TEST(PlayerDataModelTest, RoundTripKeepsEveryField) {
  PlayerDataModel record = NewRecord();
  // This and the next three values all differ from a new record, so a field lost in writing or
  // reading would fall back to its default and fail the comparison.
  record.isDay = false;
  record.langId = 13;
  record.soundVolume = 0.3f;
  record.activeSound = false;
  record.progress.SetGameProgress(ETypeRegion::Oceania, ETypeGame::TimeGame, true, 4321);
  record.progress.SetGameProgress(ETypeRegion::Europe, ETypeGame::Game50Question, false, 17);
  const std::string text = record.ToJson();
  // 0.3f widened to double is about 0.30000001, so the writer has to print the short float form
  // for this text to appear.
  EXPECT_NE(text.find(R"("soundVolume":0.3,)"), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(PlayerDataModel::FromJson(text), record);
}

// The strict reader throws on a volume outside 0 to 1, so the writer must clamp or it would
// produce a record that can't be read back: 1.5 becomes 1 and -2 becomes 0.
TEST(PlayerDataModelTest, VolumeOutsideTheSliderRangeIsWrittenClamped) {
  PlayerDataModel record = NewRecord();
  record.soundVolume = 1.5f;
  EXPECT_FLOAT_EQ(PlayerDataModel::FromJson(record.ToJson()).soundVolume, 1.0f);
  record.soundVolume = -2;
  EXPECT_FLOAT_EQ(PlayerDataModel::FromJson(record.ToJson()).soundVolume, 0.0f);
}

TEST(PlayerDataModelTest, AbsentFieldsKeepTheNewRecordValues) {
  EXPECT_EQ(PlayerDataModel::FromJson("{}"), NewRecord());

  // A key the reader doesn't know is skipped, whatever its value, and doesn't count as an error.
  PlayerDataModel onlyTheme = PlayerDataModel::FromJson(R"({"isDay":false,"unknown":[1,2]})");
  PlayerDataModel expected = NewRecord();
  expected.isDay = false;
  EXPECT_EQ(onlyTheme, expected);

  EXPECT_EQ(PlayerDataModel::FromJson(R"({"progress":{}})"), NewRecord());
  // An entry without a score keeps 0; a region record without its list gets fresh entries. A region lacking
  // entries gets the others fresh, and every list ends in game-type order, since the windows count stars by
  // position.
  const PlayerDataModel partial = PlayerDataModel::FromJson(
      R"({"progress":{"GameRegionProgresses":[{"TypeRegion":1,"TypeGame":[{"TypeGame":2,"IsWin":true}]},)"
      R"({"TypeRegion":4}]}})");
  const auto& regions = partial.progress.GameRegionProgresses;
  // The text names two regions, Asia and Oceania; they stay in front and the four missing ones are
  // appended.
  ASSERT_EQ(regions.size(), 6u);
  ASSERT_EQ(regions[0].TypeGame.size(), 3u);
  // The timed entry was the only one in the text, yet it must end in slot 2, with fresh entries
  // put before it.
  EXPECT_EQ(regions[0].TypeGame[2].TypeGame, ETypeGame::TimeGame);
  EXPECT_TRUE(regions[0].TypeGame[2].IsWin);
  EXPECT_EQ(regions[0].TypeGame[2].Score, 0);
  EXPECT_EQ(regions[0].TypeGame[0], TypeGameModel(ETypeGame::Game50Question));
  EXPECT_EQ(regions[0].TypeGame[1], TypeGameModel(ETypeGame::Game100Question));
  EXPECT_EQ(regions[1], GameProgressModel(ETypeRegion::Oceania));
}

TEST(PlayerDataModelTest, ProgressLackingRegionsGetsTheirFreshRecords) {
  const PlayerDataModel record = PlayerDataModel::FromJson(
      R"({"progress":{"GameRegionProgresses":[{"TypeRegion":0,"TypeGame":[{"TypeGame":0,"IsWin":true,"Score":9},)"
      R"({"TypeGame":1,"IsWin":false,"Score":0},{"TypeGame":2,"IsWin":false,"Score":0}]}]}})");
  const auto& regions = record.progress.GameRegionProgresses;
  ASSERT_EQ(regions.size(), 6u);
  EXPECT_EQ(regions[0].TypeRegion, ETypeRegion::Europe);
  EXPECT_TRUE(regions[0].TypeGame[0].IsWin);
  EXPECT_EQ(regions[0].TypeGame[0].Score, 9);
  // NewGame order without Europe, which the text supplied and which therefore stays at index 0.
  const ETypeRegion added[] = {ETypeRegion::Africa, ETypeRegion::America, ETypeRegion::Asia,
                               ETypeRegion::Oceania, ETypeRegion::All};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(regions[1 + i], GameProgressModel(added[i]));
}

struct BadText {
  const char* name;
  std::string text;
};

// Test names and failure messages show the case name, not the bytes.
void PrintTo(const BadText& c, std::ostream* os) {
  *os << c.name;
}

// Runs the strict reader, FromJson, on texts that it must refuse completely instead of returning a
// partial record.
class RefusedTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(RefusedTextTest, Throws) {
  EXPECT_ANY_THROW((void)PlayerDataModel::FromJson(GetParam().text));
}

// A record where every one of the 18 results is worth keeping: a single bad field must not cost them.
PlayerDataModel EighteenResults() {
  PlayerDataModel record = NewRecord();
  // Non-default values make a fallback visible. activeSound stays true, which is also its default,
  // so the SoundAsNull case expects an unchanged record and yet one problem.
  record.isDay = false;
  record.langId = 14;
  // 0.25 is exact in binary, so its written form is certain and the cases can search for it in the
  // text.
  record.soundVolume = 0.25f;
  // Six regions with three entries each give the 18 results. None equals a fresh entry, so a lost
  // one shows up in the comparison.
  for (auto& region : record.progress.GameRegionProgresses) {
    for (auto& entry : region.TypeGame) {
      entry.IsWin = true;
      entry.Score = 42;
    }
  }
  return record;
}

// The text of EighteenResults with one piece replaced.
std::string EighteenWith(const std::string& from, const std::string& to) {
  std::string text = EighteenResults().ToJson();
  // Only the first match is replaced. A pattern such as "Score":42 occurs 18 times, so the change
  // lands in the first entry of the first region, which is why the cases edit slot 0 of region 0.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A pattern that isn't found is reported above and the text comes back unchanged; calling
  // replace with npos would throw.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A damaged text together with the change that the damage is expected to make to the full record,
// so each case states just its own loss.
struct PartlyReadCase {
  const char* name;
  std::string text;
  // The record expected, made from EighteenResults.
  std::function<void(PlayerDataModel&)> expected;
  // How many problems Read must report, not how many fields changed; a fallback may happen to
  // equal the old value.
  std::size_t problems;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as PartlyReadCase.
void PrintTo(const PartlyReadCase& c, std::ostream* os) {
  *os << c.name;
}

class PartlyReadTest : public ::testing::TestWithParam<PartlyReadCase> {};

// Read must return a usable record and a list of problems where FromJson would throw. Both results
// are checked, so a part can't be dropped without being reported.
TEST_P(PartlyReadTest, KeepsEverythingButTheBadPart) {
  const PartlyReadCase& c = GetParam();
  const PlayerDataModel::ReadResult result = PlayerDataModel::Read(c.text);
  PlayerDataModel expected = EighteenResults();
  c.expected(expected);
  EXPECT_EQ(result.record, expected);
  ASSERT_EQ(result.problems.size(), c.problems);
  // Ties the two readers together: whatever the tolerant one reports as a problem, the strict one
  // must refuse. The clean text has no problems and skips this.
  if (c.problems > 0) {
    EXPECT_ANY_THROW((void)PlayerDataModel::FromJson(c.text)) << "the strict reader refuses it";
  }
}

// Cuts the text at the progress field and closes the root object after the replacement. The memory
// field, which is written after progress, is lost too; that does no harm because EighteenResults
// leaves it at its default.
std::string ProgressReplacedBy(const std::string& progress) {
  const std::string text = EighteenResults().ToJson();
  return text.substr(0, text.find(R"("progress":)")) + R"("progress":)" + progress + "}";
}

// The first region written by NewGame is Africa (3), with entries 50, 100, timed.
const std::string kAfrica =
    R"({"TypeRegion":3,"TypeGame":[{"TypeGame":0,"IsWin":true,"Score":42},)"
    R"({"TypeGame":1,"IsWin":true,"Score":42},{"TypeGame":2,"IsWin":true,"Score":42}]})";

// A bad field costs that field alone, while an unreadable game type or region costs the entry or
// record it identifies. In RegionTwice Africa appears three times, which makes two problems. The
// merge takes the win and the higher of 7 and 42 for the 50-question entry, and for the
// 100-question entry keeps the win and raises 42 to 99.
INSTANTIATE_TEST_SUITE_P(
    Texts, PartlyReadTest,
    ::testing::Values(
        PartlyReadCase{"Clean", EighteenResults().ToJson(), [](PlayerDataModel&) {}, 0},
        PartlyReadCase{"ThemeAsNumber", EighteenWith(R"("isDay":false)", R"("isDay":0)"),
                       [](PlayerDataModel& r) { r.isDay = true; }, 1},
        PartlyReadCase{"LanguageAsText", EighteenWith(R"("langId":14)", R"("langId":"14")"),
                       [](PlayerDataModel& r) { r.langId = -1; }, 1},
        PartlyReadCase{"VolumeAboveOne", EighteenWith(R"("soundVolume":0.25)", R"("soundVolume":7)"),
                       [](PlayerDataModel& r) { r.soundVolume = 1; }, 1},
        PartlyReadCase{"VolumeOverflowing", EighteenWith(R"("soundVolume":0.25)", R"("soundVolume":1e300)"),
                       [](PlayerDataModel& r) { r.soundVolume = 1; }, 1},
        PartlyReadCase{"SoundAsNull", EighteenWith(R"("activeSound":true)", R"("activeSound":null)"),
                       [](PlayerDataModel&) {}, 1},
        PartlyReadCase{"ScoreAsText", EighteenWith(R"("Score":42)", R"("Score":"42")"),
                       [](PlayerDataModel& r) { r.progress.GameRegionProgresses[0].TypeGame[0].Score = 0; },
                       1},
        PartlyReadCase{"ScoreNegative", EighteenWith(R"("Score":42)", R"("Score":-5)"),
                       [](PlayerDataModel& r) { r.progress.GameRegionProgresses[0].TypeGame[0].Score = 0; },
                       1},
        PartlyReadCase{
            "WinAsNumber", EighteenWith(R"("IsWin":true)", R"("IsWin":1)"),
            [](PlayerDataModel& r) { r.progress.GameRegionProgresses[0].TypeGame[0].IsWin = false; }, 1},
        // An entry whose game type cannot be read is dropped; its slot is fresh, the other two stay.
        PartlyReadCase{"GameTypeOutOfRange", EighteenWith(R"({"TypeGame":0,)", R"({"TypeGame":7,)"),
                       [](PlayerDataModel& r) {
                         // Without a valid type the win and score can't be assigned to a slot, so
                         // both are lost, unlike with a bad score, which leaves the win in place.
                         r.progress.GameRegionProgresses[0].TypeGame[0] =
                             TypeGameModel(ETypeGame::Game50Question);
                       },
                       1},
        PartlyReadCase{"EntryAsNumber", EighteenWith(R"({"TypeGame":0,"IsWin":true,"Score":42})", "5"),
                       [](PlayerDataModel& r) {
                         // A bare number in place of an object is dropped in the same way, and the
                         // entries after it are still read.
                         r.progress.GameRegionProgresses[0].TypeGame[0] =
                             TypeGameModel(ETypeGame::Game50Question);
                       },
                       1},
        // A region record whose region cannot be read is dropped, and Africa comes back fresh at the end.
        PartlyReadCase{"RegionOutOfRange", EighteenWith(R"("TypeRegion":3)", R"("TypeRegion":9)"),
                       [](PlayerDataModel& r) {
                         // The order of steps matches the reader: the other five regions move up
                         // by one, and Africa, now missing, is appended at index 5 with fresh
                         // entries.
                         auto& regions = r.progress.GameRegionProgresses;
                         regions.erase(regions.begin());
                         regions.emplace_back(ETypeRegion::Africa);
                       },
                       1},
        PartlyReadCase{"ProgressAsArray", ProgressReplacedBy("[]"),
                       [](PlayerDataModel& r) { r.progress.NewGame(); }, 1},
        // The same region twice: merged, a win stays won and the best score is kept.
        PartlyReadCase{
            "RegionTwice",
            EighteenWith(kAfrica, R"({"TypeRegion":3,"TypeGame":[{"TypeGame":0,"IsWin":false,"Score":7}]},)" +
                                      kAfrica + "," +
                                      R"({"TypeRegion":3,"TypeGame":[{"TypeGame":1,"Score":99}]})"),
            [](PlayerDataModel& r) { r.progress.GameRegionProgresses[0].TypeGame[1].Score = 99; }, 2},
        PartlyReadCase{"EntryTwice",
                       EighteenWith(R"({"TypeGame":0,"IsWin":true,"Score":42})",
                                    R"({"TypeGame":0,"IsWin":true,"Score":42},{"TypeGame":0,"Score":50})"),
                       [](PlayerDataModel& r) { r.progress.GameRegionProgresses[0].TypeGame[0].Score = 50; },
                       1}),
    [](const auto& info) { return std::string(info.param.name); });

// The cast rounds down, so a fraction below 1 drops at least the last character and the root
// object is never closed. Even 0.99 must be refused, though nearly all the fields are there.
std::string Cut(double fraction) {
  const std::string whole = NewRecord().ToJson();
  return whole.substr(0, static_cast<std::size_t>(whole.size() * fraction));
}

// Puts one entry where the reader expects it, in the list of region 0 (Europe), so that a case
// spells out nothing but the entry.
std::string WithEntry(const std::string& entry) {
  return R"({"progress":{"GameRegionProgresses":[{"TypeRegion":0,"TypeGame":[)" + entry + "]}]}}";
}

// Several numbers sit just past a limit: region 6 after All (5), game type 3 after the timed game
// (2), and score 2147483648 after the largest 32-bit int. 4294967296 is 2^32, which would wrap to
// 0 if cut to 32 bits. 1e3 is a whole number but is written as a float, so it is refused. 1e400
// exceeds even a double, while the 1e300 of the tolerant cases exceeds only a float. A repeated
// region is refused here, although Read merges it.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTextTest,
    ::testing::Values(
        BadText{"Empty", ""}, BadText{"NotJson", "this is not a save file"},
        BadText{"CutNearStart", Cut(0.1)}, BadText{"CutInTheMiddle", Cut(0.5)},
        BadText{"CutBeforeTheEnd", Cut(0.99)}, BadText{"TrailingGarbage", NewRecord().ToJson() + "x"},
        BadText{"RootIsAnArray", "[1,2]"}, BadText{"RootIsNull", "null"},
        BadText{"IsDayAsNumber", R"({"isDay":1})"}, BadText{"LangIdAsText", R"({"langId":"10"})"},
        BadText{"LangIdFraction", R"({"langId":10.5})"},
        BadText{"LangIdTooLarge", R"({"langId":4294967296})"},
        BadText{"VolumeAsText", R"({"soundVolume":"1"})"}, BadText{"VolumeAboveOne", R"({"soundVolume":7})"},
        BadText{"VolumeNegative", R"({"soundVolume":-0.5})"},
        BadText{"ActiveSoundNull", R"({"activeSound":null})"},
        BadText{"ProgressAsArray", R"({"progress":[]})"},
        BadText{"RegionsAsObject", R"({"progress":{"GameRegionProgresses":{}}})"},
        BadText{"RegionOutOfRange", R"({"progress":{"GameRegionProgresses":[{"TypeRegion":6}]}})"},
        BadText{"RegionNone", R"({"progress":{"GameRegionProgresses":[{"TypeRegion":-1}]}})"},
        BadText{"RegionRecordAsNumber", R"({"progress":{"GameRegionProgresses":[3]}})"},
        BadText{"GameTypeOutOfRange", WithEntry(R"({"TypeGame":3})")},
        BadText{"GameTypeAsText", WithEntry(R"({"TypeGame":"TimeGame"})")},
        BadText{"IsWinAsNumber", WithEntry(R"({"IsWin":1})")},
        BadText{"ScoreAsFloat", WithEntry(R"({"Score":1e3})")},
        BadText{"ScoreTooLarge", WithEntry(R"({"Score":2147483648})")},
        BadText{"ScoreAsBoolean", WithEntry(R"({"Score":true})")},
        BadText{"ScoreNegative", WithEntry(R"({"Score":-1})")},
        BadText{"NumberOverflowing", R"({"soundVolume":1e400})"},
        BadText{"RegionTwice",
                R"({"progress":{"GameRegionProgresses":[{"TypeRegion":0},{"TypeRegion":0}]}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
