// Every character the game can show, in every language, is drawn by a face that has its glyph: the interface
// texts as each language shows them (English where a language has none of its own), every flag name of all
// fifteen name columns, and the app list's names. The faces are the packed subsets, and each character goes
// through the runtime's own choice of face. A Latin or Cyrillic character must come from Noto Sans, a CJK one
// from the language's own CJK face (a Chinese name drawn partly in the Japanese face would mix two styles of
// Han characters). The second test cuts one glyph out of two subsets and sees both reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/FlagDataModel.h"
#include "content/FlagsDataModel.h"
#include "content/Lang.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/ui/FontCache.h"

namespace {

using engine::FontCache;

std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string Encode(char32_t c) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// The texts a player of each language can meet, read as the game reads them.
std::map<Language, std::vector<std::string>> ShownTexts() {
  std::map<Language, std::vector<std::string>> texts;
  FlagsDataModel flags;
  flags.Init();
  std::set<Language> languages;
  for (const auto* item : flags.GetData()) {
    const auto* flag = dynamic_cast<const FlagDataModel*>(item);
    if (!flag) continue;
    for (const auto& [language, name] : flag->Names) {
      texts[language].push_back(name);
      languages.insert(language);
    }
  }
  // The keys of the interface texts, from the file the game reads (its "//" comments dropped as it does).
  std::ifstream in(engine::Resources::Root() / "db/lang.json");
  std::ostringstream stripped;
  for (std::string line; std::getline(in, line);) stripped << line.substr(0, line.find("//")) << '\n';
  std::vector<std::string> keys;
  const engine::Json document = engine::Json::parse(stripped.str());
  for (const auto& item : document.at("items")) keys.push_back(item.at("key").get<std::string>());
  std::vector<std::string> apps;
  if (auto list = engine::Resources::LoadText("db/appInfo")) {
    const engine::Json document = engine::Json::parse(*list);
    for (const auto& app : document.at("apps")) apps.push_back(app.value("name", ""));
  }
  Lang& lang = Lang::Create();
  lang.Load();
  for (Language language : languages) {
    lang.SetCurLang(language);
    for (const std::string& key : keys) texts[language].push_back(lang.GetText(key));
    texts[language].insert(texts[language].end(), apps.begin(), apps.end());
  }
  return texts;
}

bool IsCjkLanguage(Language l) {
  return l == Language::Japanese || l == Language::Korean || l == Language::Chinese ||
         l == Language::ChineseSimplified || l == Language::ChineseTraditional;
}

// "ja 日 U+65E5 in 日本: drawn by NotoSansCJKsc-Regular.otf, not the language's own face", one line per
// character and language that would not be drawn as it should.
std::vector<std::string> Faults(const std::map<Language, std::vector<std::string>>& texts) {
  std::vector<std::string> faults;
  for (const auto& [language, list] : texts) {
    FontCache::Clear();
    // A language that prefers no CJK face keeps the order it finds; start each from the same one. The
    // language is chosen as the settings window chooses it, which sets the order of the faces.
    FontCache::SetHanPreference(engine::HanFace::Japanese);
    Lang::Instance()->SetCurLang(language);
    const std::vector<FontCache::FaceFile> faces = FontCache::FallbackFaces();
    for (const FontCache::FaceFile& face : faces) {
      if (face.path.rfind((engine::Resources::Root() / "fonts").string(), 0) != 0)
        faults.push_back(LanguageCode(language) + ": the face " + face.path + " is not a packed one");
    }
    std::set<char32_t> seen;
    for (const std::string& text : list) {
      for (char32_t c : Decode(text)) {
        if (c == ' ' || c == '\n' || !seen.insert(c).second) continue;
        const std::size_t slot = FontCache::SlotFor(c, 40);
        std::string problem;
        if (slot >= FontCache::SlotCount()) {
          problem = "no face has it";
        } else if (!FontCache::HasGlyph(slot, c)) {
          problem = "its face has no glyph";
        } else if (slot != 0 && !(IsCjkLanguage(language) && slot == 1)) {
          problem = "drawn by " + std::filesystem::path(faces[slot].path).filename().string() +
                    ", not the language's own face";
        }
        if (!problem.empty())
          faults.push_back(LanguageCode(language) + " " + Encode(c) + " in \"" + text + "\": " + problem);
      }
    }
  }
  FontCache::Clear();
  return faults;
}

class GlyphCoverageTest : public ContentTest {
 protected:
  void TearDown() override {
    engine::Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    FontCache::Clear();
    FontCache::SetHanPreference(engine::HanFace::Japanese);
    ContentTest::TearDown();
  }
};

TEST_F(GlyphCoverageTest, EveryShownCharacterOfEveryLanguageHasAGlyphInItsOwnFace) {
  const auto texts = ShownTexts();
  EXPECT_EQ(texts.size(), 15u) << "the flags file's fifteen name columns";
  std::size_t total = 0;
  for (const auto& [language, list] : texts) total += list.size();
  EXPECT_GT(total, 15u * 250u);
  const std::vector<std::string> faults = Faults(texts);
  std::string report;
  for (std::size_t i = 0; i < faults.size() && i < 30; ++i) report += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " characters would not be drawn as they should:\n"
                              << report;
}

// A copy of `font` without `codepoint`, made with fontTools as the pipeline makes the subsets.
void SubsetWithout(const std::filesystem::path& font, const std::filesystem::path& out, char32_t codepoint) {
  const std::string command =
      "/usr/bin/python3 -c \"import sys; from fontTools.ttLib import TTFont; from fontTools import subset; "
      "f = TTFont(sys.argv[1]); keep = set(f.getBestCmap()) - {int(sys.argv[3], 16)}; "
      "o = subset.Options(); o.name_IDs = ['*']; o.notdef_outline = True; o.layout_features = ['*']; "
      "s = subset.Subsetter(o); s.populate(unicodes=keep); s.subset(f); f.save(sys.argv[2])\" '" +
      font.string() + "' '" + out.string() + "' " + Encode(codepoint).substr(2);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(GlyphCoverageTest, AGlyphCutFromASubsetIsReported) {
  const auto texts = ShownTexts();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("flagquiz-cut-fonts-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::filesystem::copy(engine::Resources::Root() / "fonts", root / "fonts");
  // 日 of Japan's Japanese name (the Chinese face has it too, but must not stand in), and the ł of Polish
  // names, which no CJK face holds.
  SubsetWithout(engine::Resources::Root() / "fonts/NotoSansCJKjp-Regular.otf",
                root / "fonts/NotoSansCJKjp-Regular.otf", U'日');
  SubsetWithout(engine::Resources::Root() / "fonts/NotoSans-Regular.ttf", root / "fonts/NotoSans-Regular.ttf",
                U'ł');
  engine::Resources::SetRoot(root);
  const std::vector<std::string> faults = Faults(texts);
  std::filesystem::remove_all(root);
  std::set<std::string> found;
  for (const std::string& fault : faults) found.insert(fault.substr(0, fault.find(" in ")));
  EXPECT_TRUE(found.count("ja U+65E5")) << faults.size();
  EXPECT_TRUE(found.count("pl U+0142")) << faults.size();
  for (const std::string& key : found) {
    EXPECT_TRUE(key.find("U+65E5") != std::string::npos || key.find("U+0142") != std::string::npos) << key;
  }
}

}  // namespace
