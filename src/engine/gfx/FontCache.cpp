/*
 * Keeps one program-wide choice of Han face, Japanese until told otherwise, and a generation
 * number that goes up whenever that choice changes. A system language is turned into a face and
 * passes through the same setter, so both ways of choosing share one state and one count.
 */
#include "engine/gfx/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

struct FontState {
  HanFace preference = HanFace::Japanese;
  int generation = 0;
  std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> fonts;
  std::vector<FontCache::FaceFile> faces;
  bool facesKnown = false;
  bool ttfStarted = false;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
FontState& State() {
  static FontState state;
  return state;
}

}  // namespace

void FontCache::SetHanPreference(HanFace face) {
  FontState& s = State();
  // Repeating the current face must not count as a change: from generation 0, Korean gives 1, and
  // Korean again leaves it at 1.
  if (s.preference == face) return;
  s.preference = face;
  s.facesKnown = false;
  ++s.generation;
}

HanFace FontCache::HanPreference() { return State().preference; }

void FontCache::PreferHanFaceFor(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Japanese:
      SetHanPreference(HanFace::Japanese);
      break;
    case SystemLanguage::Korean:
      SetHanPreference(HanFace::Korean);
      break;
    // Traditional Chinese shares the simplified face here.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      SetHanPreference(HanFace::SimplifiedChinese);
      break;
    // Other languages keep the earlier choice: Korean stays preferred after a switch to one of
    // them.
    default:
      break;
  }
}

int FontCache::Generation() { return State().generation; }

std::vector<FontCache::FaceFile> FontCache::FallbackFaces() { return {}; }
TTF_Font* FontCache::Get(std::size_t slot, int pixelSize, bool bold) { return nullptr; }
std::size_t FontCache::SlotCount() { return 0; }
std::size_t FontCache::SlotFor(char32_t codepoint, int pixelSize) { return 0; }
void FontCache::Clear() {}

}  // namespace engine
