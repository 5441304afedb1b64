/*
 * Feeds small texts to the flags parser and compares the records, their order and the exact error
 * messages. Most tests call Parse directly on a header and one or two sample rows joined by Rows;
 * the others go through Init, which reads the resource, either replaced by OverrideText or as
 * packaged. Parse accepts a text with few flags or none, while Init also demands six different
 * flags in every region. Messages are compared whole, so a change of wording in the parser has to
 * be made here too.
 */
#include "content/FlagsDataModel.h"

#include <gtest/gtest.h>

#include <set>

#include "ContentTestSupport.h"
#include "content/ContentError.h"

namespace {

// Eighteen fields: id, alpha2 and region, then fifteen names. "id" stands twice, first for the
// number and later for the Indonesian name, so a column cannot be found by its title alone.
const char* kHeader = "id,alpha2,region,en,fi,ru,de,fr,it,es,pl,pt,nb,da,id,ko,ja,zh";
// id 4, Afghanistan; French name left empty on purpose.
const char* kAfghanistan =
    "4,AF,asia,Afghanistan,Afganistan,Афганистан,Afghanistan-de,,Afghanistan-it,Afganistán,Afganistan-pl,"
    "Afeganistão,Afghanistan-nb,Afghanistan-da,Afganistan-id,아프가니스탄,アフガニスタン,阿富汗";
// Suffixes such as -fr and -es keep apart names that would be spelled alike in two columns, so a
// value read from the wrong column is noticed.
const char* kFrance =
    "250,FR,europe,France,Ranska,Франция,Frankreich,France-fr,Francia,Francia-es,Francja,França,Frankrike,"
    "Frankrig,Prancis,프랑스,フランス,法国";

// Puts `end` between the rows and not after the last one, because a closing line feed would count
// as one more, empty row. An empty first row gets no separator: {"", "a"} gives just "a".
std::string Rows(std::initializer_list<std::string> rows, const char* end = "\n") {
  std::string text;
  for (const std::string& row : rows) {
    if (!text.empty()) text += end;
    text += row;
  }
  return text;
}

// The ids in stored order, so one comparison checks both which rows loaded and their order.
std::vector<int> Ids(const FlagsDataModel& set) {
  std::vector<int> ids;
  for (const auto* item : set.GetData()) ids.push_back(item->GetID());
  return ids;
}

class FlagsDataModelTest : public ContentTest {};

struct LoadCase {
  const char* name;
  std::string text;
  std::vector<int> ids;
};

// The first row is dropped whatever it holds, so France in that place leaves only 4. Rows end at a
// line feed: with carriage returns alone the whole text is the header and nothing loads. The id
// "010" reads as 10, not as octal 8.
TEST_F(FlagsDataModelTest, RowsLoadInFileOrderAfterTheHeader) {
  const LoadCase cases[] = {
      {"header only", kHeader, {}},
      {"header that looks like a flag", Rows({kFrance, kAfghanistan}), {4}},
      {"line feeds", Rows({kHeader, kAfghanistan, kFrance}), {4, 250}},
      {"carriage return and line feed", Rows({kHeader, kAfghanistan, kFrance}, "\r\n"), {4, 250}},
      {"carriage returns alone: one header row", Rows({kHeader, kAfghanistan, kFrance}, "\r"), {}},
      {"extra fields ignored", Rows({kHeader, std::string(kFrance) + ",extra,more"}), {250}},
      {"ids in base 10", Rows({kHeader, "010" + std::string(kFrance).substr(3)}), {10}},
  };
  for (const LoadCase& c : cases) {
    // A new set for each case, so no rows carry over from the one before.
    FlagsDataModel set;
    ASSERT_NO_THROW(set.Parse(c.text)) << c.name;
    EXPECT_EQ(Ids(set), c.ids) << c.name;
  }
}

TEST_F(FlagsDataModelTest, RecordsKeepRegionKeyRegionAndFifteenNames) {
  FlagsDataModel set;
  set.Parse(Rows({kHeader, kAfghanistan, kFrance}, "\r\n"));
  ASSERT_EQ(set.GetData().size(), 2u);
  // A cast to a reference throws when the type does not fit, so a wrong record type fails the test
  // here.
  const auto& afghanistan = dynamic_cast<const FlagDataModel&>(*set.GetData()[0]);
  EXPECT_EQ(afghanistan.region, "asia");
  EXPECT_EQ(afghanistan.ETypeData(), ETypeRegion::Asia);
  // The empty French name counts among the fifteen: an empty field is stored as an empty name, not
  // left out, and at() would throw if it were missing.
  EXPECT_EQ(afghanistan.Names.size(), 15u);
  EXPECT_EQ(afghanistan.Names.at(Language::Chinese), "阿富汗");  // the last field, no carriage return left
  EXPECT_EQ(afghanistan.Names.at(Language::French), "");
  EXPECT_EQ(set.GetData()[1]->ETypeData(), ETypeRegion::Europe);
  EXPECT_EQ(set.GetNameSprite(), "");
}

struct NameCase {
  Language language;
  const char* expected;
};

// The one record is parsed before any language is set and then asked under each, so the name has
// to be picked at the call and not while loading.
TEST_F(FlagsDataModelTest, NamesFollowTheCurrentLanguageWithEnglishForMissingColumns) {
  FlagsDataModel set;
  set.Parse(Rows({kHeader, kAfghanistan}));
  const IGameDataParticleModel& flag = *set.GetData()[0];
  const NameCase cases[] = {
      {Language::Finnish, "Afganistan"},  // no interface texts in Finnish, but flag names
      {Language::Indonesian, "Afganistan-id"}, {Language::Norwegian, "Afghanistan-nb"},
      {Language::Japanese, "アフガニスタン"},  {Language::French, ""},  // an empty field stays empty
      {Language::Swedish, "Afghanistan"},                               // no column: English
  };
  // Load is not called, since the names come from the flag's own columns and not from the
  // interface texts.
  Lang& lang = Lang::Create();
  for (const NameCase& c : cases) {
    lang.SetCurLang(c.language);
    EXPECT_EQ(flag.GetName(), c.expected) << static_cast<int>(c.language);
  }
}

struct BadCase {
  const char* name;
  std::string text;
  const char* error;
  std::size_t loadedBefore;
};

// Messages count rows from 1 with the header as row 1, and fields from 0: a bad id after the
// header and France is row 3, field 0. A line feed at the very end opens an empty row, whose
// single empty field fails as an id. 99999999999 does not fit a 32-bit int and is reported like
// text that is no number.
TEST_F(FlagsDataModelTest, MalformedRowsNameFileRowAndReasonAndKeepEarlierRows) {
  const BadCase cases[] = {
      {"id not a number", Rows({kHeader, kFrance, "x" + std::string(kFrance).substr(3)}),
       "db/flags_data: row 3: field 0 \"x\" is not a number", 1},
      {"id with a blank", Rows({kHeader, " 4" + std::string(kAfghanistan).substr(1)}),
       "db/flags_data: row 2: field 0 \" 4\" is not a number", 0},
      {"header with a line feed", std::string(kHeader) + "\n",
       "db/flags_data: row 2: field 0 \"\" is not a number", 0},
      {"line feed after the last row", Rows({kHeader, kFrance}) + "\n",
       "db/flags_data: row 3: field 0 \"\" is not a number", 1},
      {"unknown region", Rows({kHeader, "250,FR,Europe,France,a,b,c,d,e,f,g,h,i,j,k,l,m"}),
       "db/flags_data: row 2: field 2 \"Europe\" is not a region key", 0},
      {"two fields", Rows({kHeader, kFrance, "7,XX"}), "db/flags_data: row 3: 2 fields, 18 needed", 1},
      {"seventeen fields", Rows({kHeader, "7,XX,asia,a,b,c,d,e,f,g,h,i,j,k,l,m,n"}),
       "db/flags_data: row 2: 17 fields, 18 needed", 0},
      {"id too large", Rows({kHeader, "99999999999" + std::string(kFrance).substr(3)}),
       "db/flags_data: row 2: field 0 \"99999999999\" is not a number", 0},
  };
  for (const BadCase& c : cases) {
    FlagsDataModel set;
    try {
      set.Parse(c.text);
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.name << ": parsed";
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.name;
    }
    // Rows read before the bad one stay in the set after the throw; the bad row itself adds
    // nothing.
    EXPECT_EQ(set.GetData().size(), c.loadedBefore) << c.name;
  }
}

TEST_F(FlagsDataModelTest, MissingFileLogsOneLineAndFails) {
  // An override without a value stands for a file that does not exist.
  engine::Resources::OverrideText(FlagsDataModel::FileName, std::nullopt);
  FlagsDataModel set;
  try {
    set.Init();
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "db/flags_data: not found");
  }
  // The first count allows one error line in all and the second fixes its text, so together they
  // rule out a further message.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "File := db/flags_data not found!"), 1);
}

// A file that parses but could not ask a question in some region ends the load with the file, the place and
// the reason, instead of a boot whose every run ends at once.
TEST_F(FlagsDataModelTest, AFileThatLeavesARegionShortOfAQuestionFailsTheLoad) {
  // The added rows begin with their own line feed, so the header needs none. Cutting from the last
  // line feed removes the final row, a flag of Oceania, and leaves that region five.
  std::string fiveInOceania = kHeader + FlagRowsForEveryRegion();
  fiveInOceania.erase(fiveInOceania.rfind('\n'));
  std::string sameIdTwice = kHeader + FlagRowsForEveryRegion();
  // The + 1 steps over the line feed, so just the four digits of 9029 change. 9028 then stands
  // twice, and six rows hold five different ids.
  sameIdTwice.replace(sameIdTwice.rfind("\n9029,") + 1, 4, "9028");
  // The garbage text is given its length because a zero byte inside it would otherwise end the
  // string early. With Afghanistan alone both Europe and Asia are short, and the message names
  // Europe: the first region found short ends the check.
  const struct {
    const char* name;
    std::string text;
    const char* error;  // null: it loads
  } cases[] = {
      {"empty", "", "db/flags_data: row 2: no flag after the header, 6 needed in every region"},
      {"header only", kHeader, "db/flags_data: row 2: no flag after the header, 6 needed in every region"},
      {"one line of garbage", std::string("\x89PNG\x1a\0\xff\xfe,,,\x01garbage", 20),
       "db/flags_data: row 2: no flag after the header, 6 needed in every region"},
      {"a region with five", fiveInOceania,
       "db/flags_data: region oceania: 5 flags, 6 needed in every region"},
      {"a region with only Afghanistan", std::string(kHeader) + "\n" + kAfghanistan,
       "db/flags_data: region europe: 0 flags, 6 needed in every region"},
      {"an id twice counts once", sameIdTwice,
       "db/flags_data: region oceania: 5 flags, 6 needed in every region"},
      {"six in every region", kHeader + FlagRowsForEveryRegion(), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The override has to be in place before Init, which reads the file.
    engine::Resources::OverrideText(FlagsDataModel::FileName, c.text);
    FlagsDataModel set;
    if (!c.error) {
      EXPECT_NO_THROW(set.Init());
      continue;
    }
    try {
      set.Init();
      ADD_FAILURE() << "loaded " << set.GetData().size() << " flags";
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST_F(FlagsDataModelTest, PackagedFileHasUniqueIdsInTheFiveRegions) {
  // Without the packaged file there is nothing to check, so the test is skipped and not failed.
  if (!engine::Resources::LoadText(FlagsDataModel::FileName))
    GTEST_SKIP() << "db/flags_data not packaged yet";
  FlagsDataModel set;
  ASSERT_NO_THROW(set.Init());
  EXPECT_GT(set.GetData().size(), 200u);
  std::set<int> ids;
  for (const auto* item : set.GetData()) {
    // Loading counts a repeated id once without naming it, so this is where a repeat in the
    // packaged file is reported by its id.
    EXPECT_TRUE(ids.insert(item->GetID()).second) << "id " << item->GetID() << " twice";
    const int region = static_cast<int>(item->ETypeData());
    // 0 to 4 are the five regions a row may carry; None at -1 and All at 5 fall outside.
    EXPECT_TRUE(region >= 0 && region <= 4) << "id " << item->GetID();
  }
}

}  // namespace
