#include "engine/ui/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace engine {

bool IsBreakSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsIdeographicBreak(char32_t c) {
  // Hangul syllables (U+AC00 on) are not here: Korean breaks at spaces, as Latin text does.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool NoBreakBefore(char32_t c) {
  // Small kana, hiragana then katakana (and the halfwidth ones).
  static constexpr char32_t small[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
                                       0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                       0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0xFF67, 0xFF68, 0xFF69,
                                       0xFF6A, 0xFF6B, 0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F};
  if (std::find(std::begin(small), std::end(small), c) != std::end(small)) return true;
  if (c >= 0x31F0 && c <= 0x31FF) return true;  // small katakana for Ainu
  switch (c) {
    case 0x30FC:  // ー the long-vowel mark
    case 0xFF70:  // ｰ halfwidth
    case 0x309D:  // ゝ iteration marks
    case 0x309E:
    case 0x30FD:
    case 0x30FE:
    case 0x3005:  // 々
    case 0x303B:  // 〻
    case 0x30FB:  // ・ the middle dot
    case 0xFF65:
    case 0x3001:  // 、 。
    case 0x3002:
    case 0xFF0C:  // ，．：；？！
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF01:
    case 0xFF09:  // ） ］ ｝
    case 0xFF3D:
    case 0xFF5D:
    case 0x3009:  // 〉 》 」 』 】 〕 〗 〙 〛 〞
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3017:
    case 0x3019:
    case 0x301B:
    case 0x301E:
    case 0x301F:
    case 0x2019:  // ’ ”
    case 0x201D:
    case 0xFF61:  // ｡ ｣ ､ halfwidth
    case 0xFF63:
    case 0xFF64:
    case ')':
    case ']':
    case '}':
    case ',':
    case '.':
    case ':':
    case ';':
    case '!':
    case '?':
    case 0x2026:  // … ‥
    case 0x2025:
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case 0xFF08:  // （ ［ ｛
    case 0xFF3B:
    case 0xFF5B:
    case 0x3008:  // 〈 《 「 『 【 〔 〖 〘 〚 〝
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0x3018:
    case 0x301A:
    case 0x301D:
    case 0x2018:  // ‘ “
    case 0x201C:
    case 0xFF62:  // ｢
    case '(':
    case '[':
    case '{':
      return true;
    default:
      return false;
  }
}

std::vector<LinePiece> SplitLinePieces(const std::vector<char32_t>& chars) {
  std::vector<LinePiece> pieces;
  // Whether the next character must join the piece before it (after opening punctuation).
  bool glue = false;
  auto add = [&](std::size_t from, std::size_t to) {
    const bool joins = !pieces.empty() && !pieces.back().space && !pieces.back().newline &&
                       (glue || NoBreakBefore(chars[from]));
    if (joins) {
      pieces.back().to = to;
    } else {
      pieces.push_back({from, to});
    }
    glue = NoBreakAfter(chars[to - 1]);
  };
  for (std::size_t i = 0; i < chars.size();) {
    const char32_t c = chars[i];
    if (c == '\n') {
      pieces.push_back({i, i + 1, false, true});
      glue = false;
      ++i;
    } else if (c == '\r') {
      ++i;
    } else if (IsBreakSpace(c)) {
      std::size_t j = i;
      while (j < chars.size() && IsBreakSpace(chars[j])) ++j;
      pieces.push_back({i, j, true, false});
      glue = false;
      i = j;
    } else if (IsIdeographicBreak(c)) {
      add(i, i + 1);
      ++i;
    } else {
      // A word of any other script, a number or a Latin name inside Japanese text: one piece, and a mark that
      // follows it directly stays with it too.
      std::size_t j = i;
      while (j < chars.size() && chars[j] != '\n' && chars[j] != '\r' && !IsBreakSpace(chars[j]) &&
             !IsIdeographicBreak(chars[j]))
        ++j;
      add(i, j);
      i = j;
    }
  }
  return pieces;
}

}  // namespace engine
