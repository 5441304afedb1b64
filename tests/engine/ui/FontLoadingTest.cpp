// Fonts that come later than the program: a CJK face is asked for only when a language needs it, a text that
// waits for its face shows nothing (never empty boxes) and renders whole once the face is here, and a
// character the preferred face lacks is drawn by the next face that has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* JapaneseFace = "fonts/NotoSansCJKjp-Regular.otf";
constexpr const char* KoreanFace = "fonts/NotoSansCJKkr-Regular.otf";

// A resource folder with the Latin font only; the CJK faces come through a fetcher the test answers.
class FontLoadingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FontCache::SetHanPreference(HanFace::Japanese);  // the order a fresh run starts with
    root = std::filesystem::temp_directory_path() / ("flagquiz-fonts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "fonts");
    std::filesystem::copy_file(Source() / "fonts/NotoSans-Regular.ttf", root / "fonts/NotoSans-Regular.ttf");
    Resources::SetRoot(root);
    Resources::SetFetcher(
        [this](const std::string& file, const std::filesystem::path& target, std::function<void(bool)> done) {
          asked.push_back(file);
          open[file] = {target, std::move(done)};
        });
    FontCache::Clear();  // nothing asked for yet
    SceneObject* canvas = MakeCanvas();
    SceneObject* object = MakeBox("Label", canvas, {540, 960}, {900, 200}, false);
    text = object->AddComponent<Text>();
    text->Wrap = false;
  }
  void TearDown() override {
    Resources::SetFetcher(nullptr);
    Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    FontCache::Clear();
    FontCache::SetHanPreference(HanFace::Japanese);
    std::filesystem::remove_all(root);
    UiTest::TearDown();
  }
  static std::filesystem::path Source() { return FLAGQUIZ_SOURCE_RESOURCES; }
  // Ends the fetch of `file`: the file is copied in when it arrives.
  void Arrive(const std::string& file, bool arrived = true) {
    auto it = open.find(file);
    ASSERT_NE(it, open.end()) << file << " was not asked for";
    if (arrived) std::filesystem::copy_file(Source() / file, it->second.target);
    auto done = std::move(it->second.done);
    open.erase(it);
    done(arrived);
  }
  Mesh Draw() {
    Mesh mesh;
    text->PopulateMesh(mesh, DrawInfo{1});
    return mesh;
  }
  // The face file that draws `c` now, or "" when none does.
  static std::string FaceOf(char32_t c) {
    const std::size_t slot = FontCache::SlotFor(c, 40);
    if (slot >= FontCache::SlotCount()) return "";
    if (!FontCache::HasGlyph(slot, c)) return "(a face without the glyph)";
    return std::filesystem::path(FontCache::FallbackFaces()[slot].path).filename().string();
  }

  struct Fetch {
    std::filesystem::path target;
    std::function<void(bool)> done;
  };
  std::filesystem::path root;
  std::vector<std::string> asked;
  std::map<std::string, Fetch> open;
  Text* text = nullptr;
};

TEST_F(FontLoadingTest, ALatinLanguageAsksForNoCjkFace) {
  FontCache::PreferHanFaceFor(SystemLanguage::German);
  text->SetText("Größe Żółć Ålesund");
  EXPECT_FALSE(Draw().Empty());
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(FontCache::OpenedFiles().size(), 1u);
  EXPECT_EQ(std::filesystem::path(FontCache::OpenedFiles()[0]).filename(), "NotoSans-Regular.ttf");
}

TEST_F(FontLoadingTest, ATextWaitsWholeForItsLanguagesFaceAndRendersWhenItArrives) {
  FontCache::PreferHanFaceFor(SystemLanguage::Japanese);
  EXPECT_EQ(asked, std::vector<std::string>{JapaneseFace});  // asked for as the language is chosen

  text->SetText("国旗クイズ 50");
  const int generation = FontCache::Generation();
  EXPECT_TRUE(Draw().Empty()) << "neither empty boxes nor a part of the text while the face is coming";
  EXPECT_EQ(FontCache::SlotFor(U'国', 40), FontCache::Pending);
  FontCache::Update();
  EXPECT_EQ(FontCache::Generation(), generation) << "nothing arrived yet";
  EXPECT_TRUE(Draw().Empty());

  Arrive(JapaneseFace);
  FontCache::Update();
  EXPECT_NE(FontCache::Generation(), generation);
  const Mesh drawn = Draw();
  ASSERT_FALSE(drawn.Empty());
  EXPECT_GT(text->RenderedSize().x, 200) << "the whole text, not only its digits";
  for (char32_t c : {U'国', U'旗', U'ク', U'イ', U'ズ'}) EXPECT_EQ(FaceOf(c), "NotoSansCJKjp-Regular.otf");
  EXPECT_EQ(FaceOf(U'5'), "NotoSans-Regular.ttf");
  EXPECT_EQ(asked, std::vector<std::string>{JapaneseFace}) << "the other faces are not needed";
}

TEST_F(FontLoadingTest, ACharacterThePreferredFaceLacksIsDrawnByTheNextFaceOnceItIsHere) {
  // The Korean face holds Korean texts only: no kana. Until the Korean face is here nothing is decided; then
  // the next face in the order is asked for, and draws the kana once it has come.
  FontCache::PreferHanFaceFor(SystemLanguage::Korean);
  text->SetText("한국 の");
  EXPECT_TRUE(Draw().Empty());
  Arrive(KoreanFace);
  FontCache::Update();
  EXPECT_EQ(FaceOf(U'한'), "NotoSansCJKkr-Regular.otf");
  EXPECT_EQ(FontCache::SlotFor(U'の', 40), FontCache::Pending);
  EXPECT_EQ(asked, (std::vector<std::string>{KoreanFace, JapaneseFace}));
  EXPECT_TRUE(Draw().Empty());
  Arrive(JapaneseFace);
  FontCache::Update();
  EXPECT_EQ(FaceOf(U'の'), "NotoSansCJKjp-Regular.otf");
  EXPECT_EQ(FaceOf(U'한'), "NotoSansCJKkr-Regular.otf");
  EXPECT_FALSE(Draw().Empty());
}

TEST_F(FontLoadingTest, ACharacterNoFaceHasIsLeftOutAndReportedOnce) {
  // Every face here (the fetches fail, so the system's collection stands in where installed): a character
  // that none has is left out of the line instead of being drawn as an empty box.
  FontCache::PreferHanFaceFor(SystemLanguage::Japanese);
  text->SetText("AB");
  Draw();
  const float plain = text->RenderedSize().x;
  const std::string privateUse =
      "A\xF4\x8F\xBF\xBD"
      "B";  // U+10FFFD
  text->SetText(privateUse);
  // Each face in the order is asked for in turn, and none can come.
  for (int round = 0; round < 5; ++round) {
    Draw();
    if (open.empty()) break;
    while (!open.empty()) Arrive(open.begin()->first, false);
    FontCache::Update();
  }
  EXPECT_TRUE(open.empty());
  EXPECT_EQ(asked.size(), 3u);
  Draw();
  EXPECT_EQ(FontCache::SlotFor(U'\U0010FFFD', 40), FontCache::NoFace);
  EXPECT_FLOAT_EQ(text->RenderedSize().x, plain);
  text->SetText(privateUse + "C");
  Draw();
  EXPECT_EQ(Log::Count(LogLevel::Error, "No font has the character U+10FFFD; it is left out"), 1);
}

}  // namespace
