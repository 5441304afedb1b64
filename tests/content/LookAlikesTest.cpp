/*
 * Checks the table of flags that are easily confused. Parse reads a header row and then rows of a
 * source and flag ids, keeps the ids found in the set it is given, and turns the rows into groups
 * that Of and AreLookAlikes search. A faulty row throws a ContentError and empties the table. The
 * last tests use the packaged files and the data registry, which logs such a failure and still
 * offers the flags.
 */
#include "content/LookAlikes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ContentTestSupport.h"
#include "content/ContentError.h"
#include "content/FlagsDataModel.h"
#include "content/GameDataModel.h"

namespace {

// The ids that Parse accepts as existing flags. 4 to 7 are not among them and serve as unknown ids
// below.
const std::set<int> kKnown = {20, 148, 360, 492, 498, 642, 702};

TEST(LookAlikesTest, AFlagsLookAlikesAreTheOthersOfEveryGroupItIsIn) {
  LookAlikes table;
  table.Parse("source,ids\nreviewed,148,642,20,498\nreviewed,360,492\npicture,360,492,702", kKnown);
  // The flag itself is left out and the others keep the order of the row.
  EXPECT_EQ(table.Of(642), (std::vector<int>{148, 20, 498}));
  // In two groups: each other flag once, the first group's first.
  EXPECT_EQ(table.Of(360), (std::vector<int>{492, 702}));
  // Only groups that hold 702 count, so the result comes from the third row alone.
  EXPECT_EQ(table.Of(702), (std::vector<int>{360, 492}));
  EXPECT_TRUE(table.Of(4).empty());
  EXPECT_TRUE(table.AreLookAlikes(148, 642));
  EXPECT_TRUE(table.AreLookAlikes(702, 492));
  EXPECT_FALSE(table.AreLookAlikes(148, 360));
  // A flag is not its own look-alike, even though it shares a group with itself.
  EXPECT_FALSE(table.AreLookAlikes(148, 148));
}

TEST(LookAlikesTest, CarriageReturnsAndAFinalLineFeedAreTolerated) {
  LookAlikes table;
  // A carriage return left on the line would make the last field "642\r", which is not a number,
  // and the final line feed must not count as an empty third row.
  table.Parse("source,ids\r\nreviewed,148,642\r\n", kKnown);
  ASSERT_EQ(table.Groups().size(), 1u);
  EXPECT_EQ(table.Of(148), std::vector<int>{642});
}

TEST(LookAlikesTest, AFaultyRowIsNamedAndLeavesTheTableEmpty) {
  struct Case {
    const char* row;
    const char* reason;
  };
  // Fields count from 0, the source being field 0. Repeated ids count once, so "148,148" is one
  // flag and too few for a group.
  const Case cases[] = {
      {"guessed,148,642", "field 0 \"guessed\" is not a source"},
      {"reviewed,148,6x2", "field 2 \"6x2\" is not a number"},
      {"reviewed,148,", "field 2 \"\" is not a number"},
      {"reviewed,148", "1 different flags, a group needs 2 or more"},
      {"reviewed,148,148", "1 different flags, a group needs 2 or more"},
  };
  for (const Case& c : cases) {
    LookAlikes table;
    // Fills the table first, so that finding it empty later proves the failed Parse cleared it.
    table.Parse("source,ids\nreviewed,360,492", kKnown);
    try {
      table.Parse(std::string("source,ids\nreviewed,20,498\n") + c.row, kKnown);
      ADD_FAILURE() << c.row << " was read";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.File(), "db/look_alikes") << c.row;
      // Rows count from 1 with the header included: header 1, good row 2, faulty row 3.
      EXPECT_EQ(error.Position(), "row 3") << c.row;
      EXPECT_EQ(error.Reason(), c.reason) << c.row;
    }
    // Neither the good row before the fault nor the earlier table stays.
    EXPECT_TRUE(table.Groups().empty()) << c.row;
  }
}

// The first row loses 4 and keeps {148, 642}. The second is left with 360 alone and the third with
// nothing, so both groups vanish without an error. The unknown ids add up to 1 + 1 + 2 = 4.
TEST(LookAlikesTest, FlagsOutsideTheFlagsFileArePassedOverAndTheirGroupsThinned) {
  LookAlikes table;
  table.Parse("source,ids\nreviewed,148,642,4\nreviewed,360,5\npicture,6,7", kKnown);
  EXPECT_EQ(table.Groups(), (std::vector<std::vector<int>>{{148, 642}}));
  EXPECT_EQ(table.UnknownIds(), 4);
  EXPECT_TRUE(table.Of(360).empty());
}

class LookAlikesFileTest : public ContentTest {};

// The packaged file against the packaged flags: every id known, and the pairs players mix up most in it.
TEST_F(LookAlikesFileTest, PackagedFileHoldsTheWellKnownPairs) {
  FlagsDataModel flags;
  // The flags must be loaded first, because their ids decide which look-alikes the table keeps.
  flags.Init();
  std::set<int> ids;
  for (const IGameDataParticleModel* item : flags.GetData()) ids.insert(item->GetID());
  LookAlikes table;
  ASSERT_NO_THROW(table.Init(ids));
  const std::pair<int, int> pairs[] = {{148, 642},   // Chad, Romania
                                       {360, 492},   // Indonesia, Monaco
                                       {372, 384},   // Ireland, Ivory Coast
                                       {686, 466},   // Senegal, Mali
                                       {36, 554},    // Australia, New Zealand
                                       {578, 352},   // Norway, Iceland
                                       {368, 887}};  // Iraq, Yemen
  for (const auto& [a, b] : pairs) EXPECT_TRUE(table.AreLookAlikes(a, b)) << a << " " << b;
  // Guards against a table that calls every pair alike.
  EXPECT_FALSE(table.AreLookAlikes(148, 250));  // Chad and France
  const std::vector<int> chad = table.Of(148);
  EXPECT_NE(std::find(chad.begin(), chad.end(), 642), chad.end());
}

// Two rounds, one with a faulty row and one with no file. Both must give the same kind of log
// line.
TEST_F(LookAlikesFileTest, ABadFileIsReportedAndTheFlagsStillLoad) {
  for (const std::optional<std::string>& text :
       {std::optional<std::string>("source,ids\nreviewed,148,x"), std::optional<std::string>()}) {
    // Without this the second round could pass on the line logged by the first.
    engine::Log::Clear();
    engine::Resources::OverrideText("db/look_alikes", text);
    GameDataModel* registry = TheGame::AddComponent<GameDataModel>();
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(GameDataModel::GetData(ETypeDataModel::Flags), nullptr);
    EXPECT_GT(GameDataModel::GetData(ETypeDataModel::Flags)->size(), 200u);
    ASSERT_NE(GameDataModel::GetLookAlikes(), nullptr);
    // After a failure callers get a table without groups, not a null pointer.
    EXPECT_TRUE(GameDataModel::GetLookAlikes()->Groups().empty());
    EXPECT_TRUE(engine::Log::Contains("Look-alikes left out: db/look_alikes")) << text.value_or("(none)");
    // Removed so that the next round builds a new registry, which reads the next text.
    TheGame::RemoveComponent<GameDataModel>();
  }
}

}  // namespace
