#pragma once
// The fonts of the canvas UI: Noto Sans first, then the Noto Sans CJK faces, chosen character by character
// (the first face that has a glyph draws it). Han characters look different in Japanese, Korean and Chinese;
// the preferred CJK face comes first in the fallback order, so game code sets it from the current language.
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
  static void SetHanPreference(HanFace face);
  [[nodiscard]] static HanFace HanPreference();
  // Japanese, Korean and the Chinese languages pick their face; other languages leave the choice as it is.
  static void PreferHanFaceFor(SystemLanguage language);
  // Bumped whenever the fallback order changes, so cached text renders again.
  [[nodiscard]] static int Generation();

  // Faces in fallback order (file path and face index); the first is the Latin/Cyrillic face.
  struct FaceFile {
    std::string path;
    int index = 0;
  };
  [[nodiscard]] static std::vector<FaceFile> FallbackFaces();
  // The font of fallback slot `slot` at `pixelSize`, opened once and kept; null when the file is missing.
  [[nodiscard]] static TTF_Font* Get(std::size_t slot, int pixelSize, bool bold);
  [[nodiscard]] static std::size_t SlotCount();
  // The first slot whose face has a glyph for `codepoint`; 0 when none has.
  [[nodiscard]] static std::size_t SlotFor(char32_t codepoint, int pixelSize);

  // Closes every font (at shutdown, or after the font files changed).
  static void Clear();
};

}  // namespace engine
