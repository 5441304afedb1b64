// The facts of the regions against what they name in the packaged data (texts, pictures, background
// records, the flags file's region column), and the lookups that read region values and keys.
#include "content/ETypeRegion.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ContentTestSupport.h"
#include "content/FlagsDataModel.h"
#include "content/Lang.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace {

class RegionFactsTest : public ContentTest {};

// The background ids are gathered into a set first; then one pass over Regions checks each
// reference and collects the values that have to be unique.
TEST_F(RegionFactsTest, EveryRegionNamesATextAPictureAndABackgroundThatExist) {
  Lang& lang = Lang::Create();
  lang.Load();
  const std::optional<std::string> layouts = engine::Resources::LoadText("db/background_setting");
  ASSERT_TRUE(layouts);
  std::set<std::string> backgroundIds;
  const engine::Json document = engine::Json::parse(*layouts);
  for (const auto& record : document.at("backgrounds"))
    backgroundIds.insert(record.at("id").get<std::string>());

  std::set<std::string> objectNames, keys, icons, backgrounds;
  for (const RegionFacts& region : Regions) {
    SCOPED_TRACE(region.name);
    // A lookup that hands back the key itself counts as a missing text.
    EXPECT_NE(lang.GetText(region.textKey), region.textKey) << "no text for " << region.textKey;
    EXPECT_NE(engine::Resources::LoadSprite(region.icon), nullptr) << region.icon;
    EXPECT_TRUE(backgroundIds.count(region.background)) << "no background record " << region.background;
    // Scripts tap the buttons by name and windows look texts up by key: two regions must never share one.
    EXPECT_TRUE(objectNames.insert(region.objectName).second);
    // The second member of insert's result is false when the value was already there, which is how
    // a repeat shows.
    EXPECT_TRUE(keys.insert(region.textKey).second);
    EXPECT_TRUE(icons.insert(region.icon).second);
    EXPECT_TRUE(backgrounds.insert(region.background).second);
    // Making one side a std::string compares the characters, not two pointers.
    EXPECT_EQ(EnumName(region.region), std::string(region.name));
  }
}

// Flags are counted by region, then each region's facts are held against the counts. A region
// missing from the file shows up as zero flags, not as an error of the lookup.
TEST_F(RegionFactsTest, TheFlagsFileFillsEveryRegionButTheWholeWorldAndUsesNoOtherKey) {
  FlagsDataModel flags;
  flags.Init();
  std::map<ETypeRegion, int> counts;
  for (const auto* item : flags.GetData()) ++counts[item->ETypeData()];
  for (const RegionFacts& region : Regions) {
    SCOPED_TRACE(region.name);
    if (region.region == ETypeRegion::All) {
      // The whole world is a choice for the player and not a value of the file's column, so it has
      // no key and no row may carry it.
      EXPECT_EQ(region.dataKey, nullptr);
      // count() looks without adding an entry, which operator[] would do.
      EXPECT_EQ(counts.count(region.region), 0u);
    } else {
      ASSERT_NE(region.dataKey, nullptr);
      // Facts and lookup have to agree in both directions: the key listed for a region must read
      // back as that region.
      EXPECT_EQ(RegionFromDataKey(region.dataKey), region.region);
      EXPECT_GT(counts[region.region], 10) << "flags of " << region.dataKey;
    }
  }
  EXPECT_EQ(counts.count(ETypeRegion::None), 0u) << "every row carries a region";
}

// Keys match exactly: a capital letter or a trailing blank gives no region, and neither does a
// word for the whole world.
TEST(RegionLookupTest, KeysValuesAndNames) {
  struct KeyCase {
    const char* key;
    std::optional<ETypeRegion> region;
  };
  for (const KeyCase& c :
       {KeyCase{"europe", ETypeRegion::Europe}, KeyCase{"oceania", ETypeRegion::Oceania},
        KeyCase{"Europe", std::nullopt}, KeyCase{"all", std::nullopt}, KeyCase{"world", std::nullopt},
        KeyCase{"", std::nullopt}, KeyCase{"europe ", std::nullopt}}) {
    EXPECT_EQ(RegionFromDataKey(c.key), c.region) << "\"" << c.key << "\"";
  }
  struct ValueCase {
    int value;
    bool choosable;
    const char* name;
  };
  // The values run past both ends of the enumeration. Choosable are 0 to 5, the five regions of
  // the file and All; None at -1 has a name but cannot be chosen, and -2 and 6 are named
  // "Unknown".
  for (const ValueCase& c :
       {ValueCase{-2, false, "Unknown"}, ValueCase{-1, false, "None"}, ValueCase{0, true, "Europe"},
        ValueCase{4, true, "Oceania"}, ValueCase{5, true, "All"}, ValueCase{6, false, "Unknown"}}) {
    const auto region = static_cast<ETypeRegion>(c.value);
    EXPECT_EQ(IsChoosable(region), c.choosable) << c.value;
    EXPECT_STREQ(EnumName(region), c.name) << c.value;
  }
  // The save file lists every choosable region once.
  std::set<ETypeRegion> saved(RegionSaveOrder.begin(), RegionSaveOrder.end());
  // The set drops repeats, so a region listed twice in place of another leaves it smaller than
  // Regions.
  EXPECT_EQ(saved.size(), Regions.size());
  for (ETypeRegion region : RegionSaveOrder) EXPECT_TRUE(IsChoosable(region));
}

}  // namespace
