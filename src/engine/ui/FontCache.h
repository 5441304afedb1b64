#pragma once
// The fonts of the canvas UI: Noto Sans first, then the Noto Sans CJK faces, chosen character by character
// (the first face in the fallback order that has a glyph draws it). Han characters look different in
// Japanese, Korean and Chinese; the preferred CJK face comes first in the fallback order, so the current
// language sets it (PreferHanFaceFor).
//
// The CJK faces are files that may come later than the program (the web build fetches the one the language
// needs when it is chosen): a face is asked for only when the language prefers it, or when no earlier face
// has a character. While an earlier face in the order is still on its way, a character has no face yet
// (Pending) and is not drawn; when the file arrives (Update, once a frame), the generation changes and texts
// render again with it. A character that no face has is not drawn either, and said once in the error log: the
// game never shows an empty box in its place.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/sys/Application.h"

// SDL_ttf's own name for its font type.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class HanFace { Japanese, Korean, SimplifiedChinese };

class FontCache final {
 public:
  // What SlotFor answers for a character that is not drawn: a face before the one that might have it is still
  // coming (Pending), or no face has it (NoFace).
  static constexpr std::size_t Pending = static_cast<std::size_t>(-1);
  static constexpr std::size_t NoFace = static_cast<std::size_t>(-2);

  // Makes `face` the first CJK face and asks for its file.
  static void SetHanPreference(HanFace face);
  [[nodiscard]] static HanFace HanPreference();
  // Japanese, Korean and the Chinese languages pick their face; other languages leave the choice as it is.
  static void PreferHanFaceFor(SystemLanguage language);
  // Bumped whenever what a text renders with changes (the order, a face that arrived), so cached text renders
  // again.
  [[nodiscard]] static int Generation();
  // Once a frame: notices faces that arrived (or failed) since, and bumps the generation then.
  static void Update();

  // Faces in fallback order (file path and face index); the first is the Latin/Cyrillic face. A face whose
  // file is not here (yet) has the path where it will be.
  struct FaceFile {
    std::string path;
    int index = 0;
  };
  [[nodiscard]] static std::vector<FaceFile> FallbackFaces();
  // The font of fallback slot `slot` at `pixelSize`, opened once and kept; null when the face's file is not
  // here (yet) or cannot be opened.
  [[nodiscard]] static TTF_Font* Get(std::size_t slot, int pixelSize, bool bold);
  [[nodiscard]] static std::size_t SlotCount();
  // The first slot whose face has a glyph for `codepoint`, or Pending, or NoFace (see above).
  [[nodiscard]] static std::size_t SlotFor(char32_t codepoint, int pixelSize);
  // Whether the face of `slot` is here and has a glyph for `codepoint` (asks for no file).
  [[nodiscard]] static bool HasGlyph(std::size_t slot, char32_t codepoint);
  // The font files opened so far (tests check that a language opens only what it needs).
  [[nodiscard]] static std::vector<std::string> OpenedFiles();

  // Closes every font (at shutdown, or after the font files changed).
  static void Clear();
};

}  // namespace engine
