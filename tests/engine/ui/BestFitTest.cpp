// The quick best-fit search against halving the whole range, over the game's own texts (every interface text
// and flag name in Latin, Cyrillic and CJK scripts) in label shapes the windows use: the two must choose the
// same pixel size for every one, or a screen would change with the search.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRender.h"

using namespace engine;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The interface texts of `languages`, read the way the game reads the table (everything from the first pair
// of slashes on a line dropped).
std::vector<std::string> InterfaceTexts(const std::vector<std::string>& languages) {
  std::istringstream in(ReadFile(Resources::Root() / "db" / "lang.json"));
  std::string text, line;
  while (std::getline(in, line)) {
    if (const auto slashes = line.find("//"); slashes != std::string::npos) line.erase(slashes);
    text += line + '\n';
  }
  const nlohmann::json table = nlohmann::json::parse(text);
  std::vector<std::string> texts;
  for (const auto& item : table.at("items")) {
    for (const std::string& language : languages) {
      if (item.contains(language)) texts.push_back(item.at(language).get<std::string>());
    }
  }
  return texts;
}

// The flag names in the columns `languages` of the flags table.
std::vector<std::string> FlagNames(const std::vector<std::string>& languages) {
  std::istringstream in(ReadFile(Resources::Root() / "db" / "flags_data.csv"));
  auto split = [](const std::string& row) {
    std::vector<std::string> fields;
    std::stringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    return fields;
  };
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = split(line);
  std::vector<std::size_t> columns;
  for (const std::string& language : languages) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == language) columns.push_back(i);
  }
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = split(line);
    for (std::size_t c : columns)
      if (c < fields.size() && !fields[c].empty()) names.push_back(fields[c]);
  }
  return names;
}

struct Shape {
  const char* what;
  TextStyle style;
  Vector2 box;  // canvas units
};

TextStyle Fitted(float fontSize, bool wrap, bool bold = false) {
  TextStyle style;
  style.bestFit = true;
  style.fontSize = style.maxSize = fontSize;
  style.minSize = fontSize * 0.6f;
  style.wrap = wrap;
  style.bold = bold;
  return style;
}

class BestFitTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FontCache::SetHanPreference(HanFace::Japanese);
  }
};

TEST_F(BestFitTest, TheQuickSearchChoosesTheSizeHalvingChooses) {
  // Shapes of the windows' labels: an answer button, a tile's name, a title over two lines, a small bold
  // caption, a wide range in a narrow box; at the phone's and the tall screen's scales.
  const Shape shapes[] = {
      {"answer button", Fitted(60, false, true), {860, 100}},
      {"tile name", Fitted(48, true), {300, 90}},
      {"two-line title", Fitted(72, true, true), {900, 200}},
      {"caption", Fitted(40, true, true), {220, 60}},
      {"wide range",
       [] {
         TextStyle s = Fitted(120, true);
         s.minSize = 12;
         return s;
       }(),
       {400, 160}},
  };
  std::vector<std::string> texts = InterfaceTexts({"en", "ru", "de", "ja", "ko", "zh"});
  const std::vector<std::string> names = FlagNames({"en", "ru", "ja"});
  texts.insert(texts.end(), names.begin(), names.end());
  ASSERT_GT(texts.size(), 1000u) << "the game's texts were not read";

  int between = 0, atTop = 0, atBottom = 0, compared = 0;
  for (const Shape& shape : shapes) {
    for (float pixelsPerUnit : {0.5f, 1.0f}) {
      const int lo = static_cast<int>(std::lround(shape.style.minSize * pixelsPerUnit));
      const int hi = static_cast<int>(std::lround(shape.style.maxSize * pixelsPerUnit));
      const Vector2 box{shape.box.x * pixelsPerUnit, shape.box.y * pixelsPerUnit};
      for (const std::string& text : texts) {
        const int halving = BestFitPixelSize(text, shape.style, pixelsPerUnit, box, BestFitWay::Halving);
        const int quick = BestFitPixelSize(text, shape.style, pixelsPerUnit, box, BestFitWay::Quick);
        EXPECT_EQ(quick, halving) << shape.what << " at " << pixelsPerUnit << " px a unit: \"" << text
                                  << "\"";
        ++compared;
        if (halving == hi) {
          ++atTop;
        } else if (halving == lo) {
          ++atBottom;
        } else {
          ++between;
        }
      }
    }
  }
  // The table reaches every way the search can end: most of the work is in texts that fit neither at the
  // largest nor at the smallest size, where the quick search guesses.
  EXPECT_GT(atTop, 0);
  EXPECT_GT(atBottom, 0);
  EXPECT_GT(between, compared / 10) << between << " of " << compared << " between the two ends";
}

TEST_F(BestFitTest, ATextIsDrawnAtTheSizeHalvingChooses) {
  struct Case {
    const char* text;
    bool wrap;
    Vector2 box;
  };
  const Case cases[] = {
      {"Bosnia and Herzegovina", false, {300, 60}},
      {"South Georgia and the South Sandwich Islands", true, {420, 120}},
      {"ボスニア・ヘルツェゴビナ", true, {260, 100}},
      {"Демократическая Республика Конго", true, {380, 90}},
  };
  SceneObject* canvas = MakeCanvas();
  SceneObject* object = MakeBox("Label", canvas, {540, 960}, {100, 100}, false);
  auto* text = object->AddComponent<Text>();
  text->BestFit = true;
  text->MinSize = 10;
  text->MaxSize = 80;
  for (const Case& c : cases) {
    text->SetText(c.text);
    text->Wrap = c.wrap;
    object->Transform().SizeDelta = c.box;
    Mesh mesh;
    text->PopulateMesh(mesh, DrawInfo{1});
    TextStyle style = Fitted(80, c.wrap);
    style.minSize = 10;
    const int halving = BestFitPixelSize(c.text, style, 1, c.box, BestFitWay::Halving);
    EXPECT_GT(halving, 10) << c.text;
    EXPECT_LT(halving, 80) << c.text;
    EXPECT_FLOAT_EQ(text->RenderedFontSize(), static_cast<float>(halving)) << c.text;
    EXPECT_LE(text->RenderedSize().y, c.box.y + 0.5f) << c.text;
    if (!c.wrap) {
      EXPECT_LE(text->RenderedSize().x, c.box.x + 0.5f) << c.text;
    }
  }
}

}  // namespace
