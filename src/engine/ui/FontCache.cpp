#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace engine {
namespace {

struct FontState {
  HanFace preference = HanFace::Japanese;
  int generation = 0;
  std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> fonts;
  std::vector<FontCache::FaceFile> faces;
  bool facesKnown = false;
  std::unordered_map<char32_t, std::size_t> slots;
  std::map<std::string, bool> reported;  // files already reported missing
  ~FontState();
};

FontState& State() {
  static FontState state;
  return state;
}

// Packed fonts first; the system's Noto fonts stand in for any that are not packed.
FontCache::FaceFile Latin() {
  const std::filesystem::path packed = Resources::Root() / "fonts" / "NotoSans-Regular.ttf";
  if (std::filesystem::exists(packed)) return {packed.string(), 0};
  return {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0};
}

FontCache::FaceFile Cjk(HanFace face) {
  static constexpr const char* Packed[] = {"NotoSansCJKjp-Regular.otf", "NotoSansCJKkr-Regular.otf",
                                           "NotoSansCJKsc-Regular.otf"};
  const int i = static_cast<int>(face);
  const std::filesystem::path packed = Resources::Root() / "fonts" / Packed[i];
  if (std::filesystem::exists(packed)) return {packed.string(), 0};
  // The system collection holds the Japanese, Korean and Simplified Chinese faces at indices 0, 1 and 2.
  return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", i};
}

void CloseFonts(FontState& s) {
  for (auto& [key, font] : s.fonts) {
    if (font) TTF_CloseFont(font);
  }
  s.fonts.clear();
  s.slots.clear();
}

FontState::~FontState() {
  CloseFonts(*this);
}

const std::vector<FontCache::FaceFile>& Faces() {
  FontState& s = State();
  if (!s.facesKnown) {
    s.faces.clear();
    s.faces.push_back(Latin());
    s.faces.push_back(Cjk(s.preference));
    for (HanFace f : {HanFace::Japanese, HanFace::Korean, HanFace::SimplifiedChinese}) {
      if (f != s.preference) s.faces.push_back(Cjk(f));
    }
    s.facesKnown = true;
  }
  return s.faces;
}

}  // namespace

void FontCache::SetHanPreference(HanFace face) {
  FontState& s = State();
  if (s.preference == face) return;
  s.preference = face;
  s.facesKnown = false;
  CloseFonts(s);
  ++s.generation;
}

HanFace FontCache::HanPreference() {
  return State().preference;
}

void FontCache::PreferHanFaceFor(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Japanese:
      SetHanPreference(HanFace::Japanese);
      break;
    case SystemLanguage::Korean:
      SetHanPreference(HanFace::Korean);
      break;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      SetHanPreference(HanFace::SimplifiedChinese);
      break;
    default:
      break;
  }
}

int FontCache::Generation() {
  return State().generation;
}

std::vector<FontCache::FaceFile> FontCache::FallbackFaces() {
  return Faces();
}

std::size_t FontCache::SlotCount() {
  return Faces().size();
}

TTF_Font* FontCache::Get(std::size_t slot, int pixelSize, bool bold) {
  FontState& s = State();
  const auto& faces = Faces();
  if (slot >= faces.size() || pixelSize <= 0) return nullptr;
  const auto key = std::make_tuple(slot, pixelSize, bold);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("The font library could not start: ") + TTF_GetError());
    s.fonts[key] = nullptr;
    return nullptr;
  }
  const FaceFile& face = faces[slot];
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
  if (!font) {
    if (!s.reported[face.path]) {
      s.reported[face.path] = true;
      Log::Error("Font " + face.path + " could not be opened: " + TTF_GetError());
    }
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  s.fonts[key] = font;
  return font;
}

std::size_t FontCache::SlotFor(char32_t codepoint, int pixelSize) {
  FontState& s = State();
  if (codepoint < 0x80) return 0;
  if (auto it = s.slots.find(codepoint); it != s.slots.end()) return it->second;
  // Coverage does not depend on the size: probe every face at one small size.
  constexpr int ProbeSize = 16;
  std::size_t found = 0;
  const std::size_t count = SlotCount();
  for (std::size_t slot = 0; slot < count; ++slot) {
    TTF_Font* font = Get(slot, ProbeSize, false);
    if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) {
      found = slot;
      break;
    }
  }
  s.slots[codepoint] = found;
  return found;
}

void FontCache::Clear() {
  FontState& s = State();
  CloseFonts(s);
  s.facesKnown = false;
  ++s.generation;
}

}  // namespace engine
