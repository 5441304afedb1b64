// The typed reads of window arguments: what text a window accepts as a region, a game type or a number.
#include "gui/windows/WindowArgs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Puts texts into an argument list and checks what the typed reads make of them, then writes
// values as text and reads them back. A text that does not fit the wanted type, or an index past
// the end, gives an empty optional.
struct ReadCase {
  std::string text;
  std::optional<int> number;
  std::optional<ETypeRegion> region;
  std::optional<ETypeGame> type;
};

TEST(WindowArgsTest, ReadsNumbersRegionsAndGameTypesOnlyFromWholeDecimalTexts) {
  // Each type has its own upper limit: 2 is the last game type and 5 the last region, while 6 is
  // still a number. The eleven-digit text does not fit an int and reads as nothing instead of
  // being clamped.
  const ReadCase cases[] = {
      {"0", 0, ETypeRegion::Europe, ETypeGame::Game50Question},
      {"2", 2, ETypeRegion::America, ETypeGame::TimeGame},
      {"3", 3, ETypeRegion::Africa, std::nullopt},
      {"5", 5, ETypeRegion::All, std::nullopt},
      {"6", 6, std::nullopt, std::nullopt},
      {"-1", -1, std::nullopt, std::nullopt},  // ETypeRegion::None is no choice
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"1x", std::nullopt, std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    // The text sits at index 1 behind a filler, so a read that ignored its index would be caught.
    const std::vector<std::string> args{"first", c.text};
    const WindowArgs read(args);
    EXPECT_EQ(read.Int(1), c.number);
    EXPECT_EQ(read.Region(1), c.region);
    EXPECT_EQ(read.GameType(1), c.type);
    EXPECT_EQ(read.Text(1), c.text);
  }
}

TEST(WindowArgsTest, AMissingArgumentReadsAsNothing) {
  const std::vector<std::string> args{"4"};
  const WindowArgs read(args);
  EXPECT_EQ(read.Count(), 1u);
  EXPECT_EQ(read.Region(0), ETypeRegion::Oceania);
  EXPECT_FALSE(read.Has(1));
  EXPECT_EQ(read.Int(1), std::nullopt);
  EXPECT_EQ(read.Region(1), std::nullopt);
  EXPECT_EQ(read.GameType(1), std::nullopt);
  // Text() cannot tell a missing argument from an empty one: both read as "".
  EXPECT_EQ(read.Text(1), "");
}

TEST(WindowArgsTest, WrittenValuesReadBackAsThemselves) {
  // Runs over the region table, so a new region is covered without a change here; the game types
  // below are listed by hand.
  for (const RegionFacts& facts : Regions) {
    const std::vector<std::string> args{window_args::From(facts.region)};
    EXPECT_EQ(WindowArgs(args).Region(0), facts.region) << facts.name;
  }
  for (ETypeGame type : {ETypeGame::Game50Question, ETypeGame::Game100Question, ETypeGame::TimeGame}) {
    const std::vector<std::string> args{window_args::From(type)};
    EXPECT_EQ(WindowArgs(args).GameType(0), type) << EnumName(type);
  }
}

}  // namespace
