/*
 * Checks that a Localized component puts the text of its key on a label of the same object and
 * follows language changes, and tests the upper-case function by itself. A label gets its text
 * when its object becomes active or, after a change, in a later frame, so the tests move time with
 * Frames. The order of LoadTexts and MakeLabel matters: with the table there first, the text shows
 * at once; otherwise it waits for the next frame.
 */
#include "content/Localized.h"

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/ITextTarget.h"
#include "content/TextCase.h"
#include "engine/ui/Text.h"

namespace {

// Counts the calls besides keeping the text, so a test can tell a label that was left alone from
// one that was given the same text again.
class FakeLabel final : public engine::Cloneable<FakeLabel>, public ITextTarget {
 public:
  void SetText(std::string text) override {
    Text = std::move(text);
    ++Sets;
  }
  std::string Text;
  int Sets = 0;
};

const char* kTexts = R"({"items":[{"key":"play","en":"Play","fr":"Jouer","ru":"Играть"}]})";

class LocalizedTest : public ContentTest {
 protected:
  std::pair<Localized*, FakeLabel*> MakeLabel(const std::string& key, bool upper = false) {
    auto* object = engine::SceneObject::Create("Label");
    object->SetActive(false);  // set the fields first, as a scene builder does
    auto* label = object->AddComponent<FakeLabel>();
    auto* localized = object->AddComponent<Localized>();
    localized->Key = key;
    localized->IsUpper = upper;
    object->SetActive(true);
    return {localized, label};
  }
  // Does not set the device language; the tests that use it expect English to be current after the
  // load.
  Lang& LoadTexts() {
    engine::Resources::OverrideText("db/lang", std::string(kTexts));
    Lang& lang = Lang::Create();
    lang.Load();
    return lang;
  }
};

TEST_F(LocalizedTest, ShowsTheTextAndTurnsFrenchOneFrameAfterTheChange) {
  Lang& lang = LoadTexts();
  auto [localized, label] = MakeLabel("play");
  EXPECT_EQ(label->Text, "Play");
  EXPECT_EQ(localized->ShownLanguage(), static_cast<int>(Language::English));

  lang.SetCurLang(Language::French);
  // SetCurLang does not touch the labels. The component sees the change itself in its next frame.
  EXPECT_EQ(label->Text, "Play");
  Frames(1);
  EXPECT_EQ(label->Text, "Jouer");
  const int sets = label->Sets;
  Frames(3);
  EXPECT_EQ(label->Sets, sets) << "no new lookup while the language stays";
}

TEST_F(LocalizedTest, HiddenLabelCatchesUpWhenShown) {
  Lang& lang = LoadTexts();
  auto [localized, label] = MakeLabel("play");
  localized->Owner().SetActive(false);
  lang.SetCurLang(Language::Russian);
  // Frames pass without effect while the object is inactive. Showing it again refreshes the text
  // at once, with no frame in between.
  Frames(2);
  EXPECT_EQ(label->Text, "Play");
  localized->Owner().SetActive(true);
  EXPECT_EQ(label->Text, "Играть");
}

TEST_F(LocalizedTest, UpperCaseOfAKeyMissingEverywhere) {
  LoadTexts();
  auto [localized, label] = MakeLabel("no_such_key", true);
  // Upper case is applied after the fallback, so a key that stands in for its text is changed too.
  EXPECT_EQ(label->Text, "NO_SUCH_KEY");
}

TEST_F(LocalizedTest, BeforeTheTableExistsNothingShowsThenTheNextFrameApplies) {
  auto [localized, label] = MakeLabel("play");
  Frames(1);
  EXPECT_EQ(label->Sets, 0);
  // -1 means that no text has been shown yet.
  EXPECT_EQ(localized->ShownLanguage(), -1);
  LoadTexts();
  Frames(1);
  EXPECT_EQ(label->Text, "Play");
}

TEST_F(LocalizedTest, SetsATextLabelBeforeAnyOtherTarget) {
  Lang& lang = LoadTexts();
  auto* object = engine::SceneObject::Create("Label");
  object->SetActive(false);
  // The other target is added first, so the preference for engine::Text cannot come from the order
  // of the components.
  auto* other = object->AddComponent<FakeLabel>();
  auto* text = object->AddComponent<engine::Text>();
  object->AddComponent<Localized>()->Key = "play";
  object->SetActive(true);
  EXPECT_EQ(text->GetText(), "Play");
  lang.SetCurLang(Language::French);
  Frames(1);
  EXPECT_EQ(text->GetText(), "Jouer");
  EXPECT_EQ(other->Sets, 0);
}

TEST(TextCaseTest, UpperCaseOfTheGamesScripts) {
  // Letters without case stay as they are, and final ς becomes Σ. A byte that is not valid UTF-8
  // is kept while its neighbours still change. Its literal is split because "\xffb" would be read
  // as one longer hex escape.
  const std::pair<const char*, const char*> cases[] = {
      {"jouer à l’été", "JOUER À L’ÉTÉ"},
      {"łódź żółw ąę", "ŁÓDŹ ŻÓŁW ĄĘ"},
      {"играть ёж", "ИГРАТЬ ЁЖ"},
      {"straße", "STRAßE"},  // no one-letter upper form
      {"ÿ æ ø å ñ", "Ÿ Æ Ø Å Ñ"},
      {"국기 クイズ 国旗", "국기 クイズ 国旗"},
      {"σοφός", "ΣΟΦΌΣ"},
      {"", ""},
      {"a\xff"
       "b",
       "A\xff"
       "B"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ToUpperText(in), out) << in;
}

}  // namespace
