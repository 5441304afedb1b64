#pragma once
// Where a line of text may break, by the rules each script's readers expect. Latin, Cyrillic and Korean text
// breaks at spaces; Japanese and Chinese may break between any two characters, except that a line never
// starts with a small kana, the long-vowel mark, an iteration mark or closing punctuation, never ends with
// opening punctuation, and a Latin word or number inside them stays whole. The text layout asks for the
// pieces and puts as many on a line as fit.
#include <cstddef>
#include <vector>

namespace engine {

// A stretch of text that is laid out as one: a word (with the marks that must stay with it), a run of
// spaces, or a line break.
struct LinePiece {
  std::size_t from = 0;
  std::size_t to = 0;
  bool space = false;
  bool newline = false;
};

// Whether `c` is a space a line may break at (and that is dropped at the start of a wrapped line).
[[nodiscard]] bool IsBreakSpace(char32_t c);
// Han, Kana and CJK punctuation: lines may break between two of them.
[[nodiscard]] bool IsIdeographicBreak(char32_t c);
// Characters a line must not start with: small kana, the long-vowel mark, iteration marks, closing
// brackets and punctuation.
[[nodiscard]] bool NoBreakBefore(char32_t c);
// Characters a line must not end with: opening brackets and quotes.
[[nodiscard]] bool NoBreakAfter(char32_t c);

// The pieces of `chars` in order; a line may break between any two of them. A carriage return belongs to no
// piece.
[[nodiscard]] std::vector<LinePiece> SplitLinePieces(const std::vector<char32_t>& chars);

}  // namespace engine
