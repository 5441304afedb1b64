// Line breaking as each script's readers expect, on the text layout itself: Japanese and Chinese names wrap
// between characters but never start a line with a small kana, the long-vowel mark or closing punctuation,
// never end one with opening punctuation, and keep a Latin word whole; Korean and Latin text wrap at spaces.
// Each name is laid out at every width from a short line to a whole one, so that every place where a
// careless break would fall is tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/TextRender.h"

using namespace engine;

namespace {

std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

bool IsLatinWordChar(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

struct Case {
  const char* text;
  bool breaksAtSpacesOnly;  // Korean and Latin text
};

class LineBreakTest : public UiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LineBreakTest, EveryWidthKeepsTheRulesOfTheScript) {
  FontCache::SetHanPreference(HanFace::Japanese);
  const std::string text = GetParam().text;
  const std::vector<char32_t> chars = Decode(text);
  constexpr int Size = 40;
  int wrapped = 0;
  // From the width of the longest piece that must stay whole (a bracketed Latin word) to a whole line; a
  // piece wider than the line has to be cut anywhere, which is no rule of any script.
  for (float width = 8 * Size; width <= 16 * Size; width += 7) {
    SCOPED_TRACE("width " + std::to_string(static_cast<int>(width)));
    const std::vector<std::string> lines = WrapTextLines(text, Size, true, width);
    ASSERT_FALSE(lines.empty());
    wrapped += lines.size() > 1 ? 1 : 0;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<char32_t> line = Decode(lines[i]);
      ASSERT_FALSE(line.empty()) << "line " << i;
      if (i > 0) {
        EXPECT_FALSE(NoBreakBefore(line.front())) << "line " << i << " starts with " << lines[i];
      }
      if (i + 1 < lines.size()) {
        EXPECT_FALSE(NoBreakAfter(line.back())) << "line " << i << " ends " << lines[i];
      }
      if (i > 0 && GetParam().breaksAtSpacesOnly) joined += ' ';
      joined += lines[i];
    }
    // Nothing is lost or doubled; text that breaks at spaces breaks only there.
    EXPECT_EQ(joined, text);
    // Every Latin word stays on one line.
    for (std::size_t i = 0; i < chars.size();) {
      if (!IsLatinWordChar(chars[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      std::string word;
      while (j < chars.size() && IsLatinWordChar(chars[j])) word += static_cast<char>(chars[j++]);
      bool whole = false;
      for (const std::string& line : lines) whole = whole || line.find(word) != std::string::npos;
      EXPECT_TRUE(whole) << "the word " << word << " was split";
      i = j;
    }
  }
  EXPECT_GT(wrapped, 3) << "the widths tried made the text wrap";
}

// Names that broke badly before, each at the widths of a phone's answer buttons and cards.
INSTANTIATE_TEST_SUITE_P(Names, LineBreakTest,
                         ::testing::Values(Case{"セントビンセント及びグレナディーン諸島", false},
                                           Case{"ボスニア・ヘルツェゴビナ", false},
                                           Case{"セントクリストファー・ネイビス", false},
                                           Case{"東ティモール（Timor-Leste）です。", false},
                                           Case{"「コートジボワール」、またはアイボリーコースト", false},
                                           Case{"圣文森特和格林纳丁斯（SVG）。", false},
                                           Case{"세인트빈센트 그레나딘 보스니아 헤르체고비나", true},
                                           Case{"Saint Vincent and the Grenadines", true}));

TEST(LineBreakPieces, MarksStayWithTheCharacterBeforeAndOpeningPunctuationWithTheOneAfter) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"グレナディーン", {"グ", "レ", "ナ", "ディー", "ン"}},
      {"（東）", {"（東）"}},
      {"国、地域。", {"国、", "地", "域。"}},
      {"ABCの旗", {"ABC", "の", "旗"}},
      {"한국 국기", {"한국", " ", "국기"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<char32_t> chars = Decode(c.text);
    std::vector<std::string> got;
    for (const LinePiece& p : SplitLinePieces(chars)) {
      std::string s;
      const std::string all = c.text;
      // Re-encode the piece from the original bytes by counting characters.
      std::size_t byte = 0, index = 0;
      while (index < p.from) {
        const auto b = static_cast<unsigned char>(all[byte]);
        byte += b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        ++index;
      }
      while (index < p.to) {
        const auto b = static_cast<unsigned char>(all[byte]);
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        s += all.substr(byte, n);
        byte += n;
        ++index;
      }
      got.push_back(s);
    }
    EXPECT_EQ(got, c.pieces);
  }
}

}  // namespace
