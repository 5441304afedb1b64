/*
 * Feeds small JSON texts, and once the packaged file, to the translation table and checks lookup,
 * fallback to English and then to the key, filling of placeholders, and load errors. The usual
 * path is to override the resource "db/lang", set the device language, create a Lang and then call
 * Load, which depends on both settings. Texts are mostly read through the static Lang::Get, which
 * uses the newest instance, while SetCurLang on the reference from Create changes the language.
 * Some tests look up before creating a Lang or count log lines exactly, so each must start with no
 * instance and an empty log.
 */
#include "content/Lang.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/ContentError.h"

namespace {

// Rows use every kind of gap: a key with all languages, one without French, one only in English.
const char* kLangFixture = R"(// interface texts for tests
{
  "items": [
    { "key": "play", "en": "Play", "fr": "Jouer", "de": "Spielen", "ru": "Играть" }, // trailing comment
    // a comment line between rows
    { "key": "home", "en": "Home", "fr": "", "de": "Start" },
    { "key": "score", "en": "Score: {0} of {1}", "fr": "Score : {0} sur {1}" },
    { "key": "twice", "en": "{0} and {0}" },
    { "key": "plain", "en": "No placeholders" }
  ]
})";

class LangTest : public ContentTest {
 protected:
  // Text and device language must both be in place before Load, since Load picks the current
  // language from the device. A second call makes a new Lang that takes over from the first, so a
  // test should go on with the reference it got last.
  Lang& LoadFixture(Language device = Language::English, const char* text = kLangFixture) {
    engine::Resources::OverrideText("db/lang", std::string(text));
    engine::Application::SetSystemLanguage(device);
    Lang& lang = Lang::Create();
    lang.Load();
    return lang;
  }
};

// An `expected` equal to `key` means that neither the language nor English has a text.
struct LookupCase {
  Language language;
  const char* key;
  const char* expected;
};

// One instance serves all rows, so they also show that no earlier choice lingers: after Russian
// gives "Играть", Danish must give "Play". An empty text counts as no text, which is why French
// "home" ends at the English "Home".
TEST_F(LangTest, LookupFallsBackToEnglishThenToTheKey) {
  const LookupCase cases[] = {
      {Language::French, "play", "Jouer"},    {Language::French, "home", "Home"},  // empty French text
      {Language::German, "home", "Start"},    {Language::Russian, "play", "Играть"},
      {Language::Danish, "play", "Play"},   // a table with no text for the key
      {Language::Swedish, "play", "Play"},  // no table at all
      {Language::Finnish, "home", "Home"},  // flag names exist in Finnish, interface texts do not
      {Language::Indonesian, "play", "Play"}, {Language::French, "absent", "absent"},
  };
  Lang& lang = LoadFixture();
  for (const LookupCase& c : cases) {
    lang.SetCurLang(c.language);
    EXPECT_EQ(Lang::Get(c.key), c.expected)
        << "language " << static_cast<int>(c.language) << ", key " << c.key;
    // The fallback works key by key and leaves the chosen language alone: Swedish stays current
    // although its texts come from English.
    EXPECT_EQ(lang.CurLang(), c.language);
  }
}

TEST_F(LangTest, LoadPicksTheDeviceLanguageAndSaysWhich) {
  Lang& lang = LoadFixture(Language::Swedish);
  EXPECT_EQ(lang.CurLang(), Language::Swedish);
  EXPECT_EQ(Lang::Get("play"), "Play");
  // Counted before the second load, so only the Swedish load can have written the line.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "System Lang := Swedish"), 1);

  Lang& french = LoadFixture(Language::French);
  EXPECT_EQ(Lang::Instance(), &french);
  EXPECT_EQ(Lang::Get("play"), "Jouer");
}

TEST_F(LangTest, ConstructionStartsInEnglishWithNoTableChosen) {
  EXPECT_EQ(Lang::Get("play"), "play");  // no table at all
  Lang& lang = Lang::Create();
  EXPECT_EQ(lang.CurLang(), Language::English);
  EXPECT_EQ(lang.GetText("play"), "play");
  lang.SetCurLang(Language::French);  // no tables yet: nothing to choose
  EXPECT_EQ(lang.GetText("play"), "play");
  lang.AddNewElement(Language::English, "play", "Play");
  // The call is made again now that an English table exists. French still has none, so the lookup
  // ends at the English text.
  lang.SetCurLang(Language::French);
  EXPECT_EQ(lang.GetText("play"), "Play");
}

TEST_F(LangTest, AMissingFileIsAContentErrorNotScreensOfKeys) {
  // An override with nullopt makes the resource read as absent, which is a different case from an
  // empty text.
  engine::Resources::OverrideText("db/lang", std::nullopt);
  Lang& lang = Lang::Create();
  try {
    lang.Load();
    // Reached only if Load does not throw. The test uses try and catch because it compares the
    // message as well as the type.
    ADD_FAILURE() << "loaded without a file";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "db/lang: missing or unreadable");
  }
}

TEST_F(LangTest, ATextThatCannotBeFilledShowsItsKeyWithAnErrorLineAndNeverThrows) {
  // Each bad text is left out at load with one error line naming its key; the lookup then falls back to
  // English, or to the key itself when English is the bad one.
  LoadFixture(Language::French, R"({"items":[
    {"key":"open","en":"Score {0","fr":"Points {0}"},
    {"key":"close","en":"Score }","fr":"Points }"},
    {"key":"badfill","en":"{0:%}","fr":"{0}"},
    {"key":"wide","en":"{:>99999999}"},
    {"key":"auto","en":"{}"},
    {"key":"escaped","en":"{{0}} is {0}"},
    {"key":"second","en":"{0} of {1}"}]})");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 6) << "open, close (twice), badfill, wide, auto";
  EXPECT_EQ(Lang::Get("open", 1), "Points 1") << "the French text is sound";
  // Both the English and the French text were left out, so nothing but the key remains.
  EXPECT_EQ(Lang::Get("close", 1), "close");
  // Only the English text is bad here; the French "{0}" passed and is filled with 1.
  EXPECT_EQ(Lang::Get("badfill", 1), "1");
  EXPECT_EQ(Lang::Get("wide", 1), "wide");
  EXPECT_EQ(Lang::Get("auto", 1), "auto");
  // Doubled braces print as single ones and take no argument, so "{{0}} is {0}" with 7 gives "{0}
  // is 7".
  EXPECT_EQ(Lang::Get("escaped", 7), "{0} is 7");
  // Drops the six load errors, so that the count of 1 below belongs to the lookup alone.
  engine::Log::Clear();
  // A sound text with fewer arguments than it asks for: the key, and an error line naming it.
  EXPECT_EQ(Lang::Get("second", 1), "second");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(engine::Log::Contains("\"second\""));
}

// An empty result means no problem. The lists mark the borders: one or two digits pass, three do
// not, and "{{" passes where "{" fails. No table is needed, so this test runs without the fixture.
TEST(LangFormatTest, OnlyNumberedPlaceholdersAndDoubledBracesPass) {
  for (const char* good : {"", "plain", "{0}", "{1} and {0}", "{12}", "{{", "}}", "a {{b}} {0}"}) {
    EXPECT_EQ(Lang::FormatProblem(good), "") << good;
  }
  // Format specifications such as "{0:>5}" are refused although fmt itself would accept them; this
  // keeps out huge widths like the one in the "wide" row above.
  for (const char* bad : {"{", "}", "{0", "0}", "{}", "{x}", "{0:>5}", "{123}", "{ 0}", "{-1}", "a}b"}) {
    EXPECT_NE(Lang::FormatProblem(bad), "") << bad;
  }
}

TEST_F(LangTest, FormattingFillsEveryPlaceholder) {
  EXPECT_EQ(Lang::Get("{0} left", 3), "3 left") << "without a table the key is the format";
  LoadFixture(Language::French);
  EXPECT_EQ(Lang::Get("score", 12, 50), "Score : 12 sur 50");
  // One argument may fill several places, and the text comes from English because this key has no
  // French one.
  EXPECT_EQ(Lang::Get("twice", 5), "5 and 5");
  // A surplus argument is ignored, while a lacking one turns the result into the key.
  EXPECT_EQ(Lang::Get("plain", 5), "No placeholders");
  EXPECT_EQ(Lang::Get("score", std::string("a"), 1.5), "Score : a sur 1.5");
}

// `name` only labels a failure; `error` is the complete what() text, compared exactly.
struct BadFile {
  const char* name;
  const char* text;
  const char* error;
};

TEST_F(LangTest, MalformedFilesNameFilePositionAndReason) {
  const BadFile cases[] = {
      {"duplicate key in one language", R"({"items":[{"key":"play","en":"Play"},{"key":"play","en":"Go"}]})",
       "db/lang: key \"play\" twice in en"},
      {"not JSON", "{\n  \"items\": [ x ]\n}",
       "db/lang: byte 15 (line 2, column 14): syntax error while parsing value - invalid literal; last read: "
       "'\"items\": [ x'"},
      // The comment stripper cuts the value at "//" and leaves an unterminated string.
      {"slashes inside a value", "{\"items\":[{\"key\":\"url\",\"en\":\"http://x\"}]}",
       "db/lang: byte 34 (line 1, column 35): syntax error while parsing value - invalid string: control "
       "character U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"http:<U+000A>'"},
      {"wrong value type", R"({"items":[{"key":"a","en":"A"},{"key":"b","en":5}]})",
       "db/lang: items[1]: type must be string, but is number"},
      {"items not a list", R"({"items":{}})", "db/lang: items: not an array"},
      {"number overflowing", "{\"items\":[],\n \"n\": 1e400}",
       "db/lang: byte 19 (line 2, column 7): number overflow parsing '1e400'"},
  };
  for (const BadFile& c : cases) {
    engine::Resources::OverrideText("db/lang", std::string(c.text));
    // A new table for each case, so keys read from one bad text cannot count as duplicates in the
    // next.
    Lang& lang = Lang::Create();
    try {
      lang.Load();
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "db/lang") << c.name;
      EXPECT_STREQ(e.what(), c.error) << c.name;
    }
  }
}

// Duplicates are judged for each language apart, and an empty text is not an entry. The second row
// therefore adds only the French text and neither clashes with nor replaces the English "Play".
TEST_F(LangTest, SameKeyInAnotherLanguageOrWithAnEmptyTextIsNoDuplicate) {
  engine::Resources::OverrideText(
      "db/lang",
      std::string(R"({"items":[{"key":"play","en":"Play"},{"key":"play","en":"","fr":"Jouer"}]})"));
  Lang& lang = Lang::Create();
  ASSERT_NO_THROW(lang.Load());
  lang.SetCurLang(Language::French);
  EXPECT_EQ(Lang::Get("play"), "Jouer");
  lang.SetCurLang(Language::English);
  EXPECT_EQ(Lang::Get("play"), "Play");
}

TEST_F(LangTest, PackagedFileLoadsInEveryLanguage) {
  // No override here, so Load reads the packaged file, and the first lookup must already be
  // Japanese.
  engine::Application::SetSystemLanguage(Language::Japanese);
  Lang& lang = Lang::Create();
  ASSERT_NO_THROW(lang.Load());
  EXPECT_EQ(Lang::Get("app_name"), "国旗クイズ");
  const Language all[] = {Language::English,  Language::German,     Language::French,  Language::Polish,
                          Language::Russian,  Language::Portuguese, Language::Spanish, Language::Korean,
                          Language::Japanese, Language::Chinese,    Language::Italian, Language::Norwegian,
                          Language::Danish};
  for (Language l : all) {
    lang.SetCurLang(l);
    // Fails when the lookup ends at the key itself. An English text standing in for a language
    // passes.
    EXPECT_NE(Lang::Get("app_name"), "app_name") << static_cast<int>(l);
    EXPECT_EQ(Lang::Get("score_format", 7).find("{0}"), std::string::npos) << static_cast<int>(l);
  }
}

}  // namespace
