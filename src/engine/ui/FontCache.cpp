#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace engine {
namespace {

// Where a face's file is: not asked for yet, here, on its way, or not to be had.
enum class Availability { NotAsked, Here, Coming, Absent };

constexpr const char* SystemLatin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
// The system collection holds the Japanese, Korean and Simplified Chinese faces at indices 0, 1 and 2.
constexpr const char* SystemCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr std::array<const char*, 3> PackedCjk = {
    "fonts/NotoSansCJKjp-Regular.otf", "fonts/NotoSansCJKkr-Regular.otf", "fonts/NotoSansCJKsc-Regular.otf"};

struct CjkFace {
  Availability state = Availability::NotAsked;
  FontCache::FaceFile file;  // valid when Here
};

struct FontState {
  HanFace preference = HanFace::Japanese;
  int generation = 0;
  std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> fonts;
  std::array<CjkFace, 3> cjk;
  bool waiting = false;  // a face is on its way
  std::unordered_map<char32_t, std::size_t> slots;
  std::set<char32_t> reportedChars;      // characters already reported as drawn by no face
  std::map<std::string, bool> reported;  // files already reported as not opening
  ~FontState();
};

FontState& State() {
  static FontState state;
  return state;
}

// The packed Latin face, or the system's when it is not packed.
FontCache::FaceFile Latin() {
  const std::filesystem::path packed = Resources::Root() / "fonts" / "NotoSans-Regular.ttf";
  std::error_code ec;
  if (std::filesystem::is_regular_file(packed, ec)) return {packed.string(), 0};
  return {SystemLatin, 0};
}

// The CJK face of fallback slot `slot` (1 to 3): the preferred one first, then the others in their order.
HanFace FaceOfSlot(const FontState& s, std::size_t slot) {
  if (slot == 1) return s.preference;
  std::size_t k = 1;
  for (HanFace f : {HanFace::Japanese, HanFace::Korean, HanFace::SimplifiedChinese}) {
    if (f == s.preference) continue;
    if (++k == slot) return f;
  }
  return s.preference;
}

// Reads the state of a face that was asked for; `ask` asks for one that was not (which may start its fetch).
Availability Resolve(FontState& s, HanFace face, bool ask) {
  CjkFace& c = s.cjk[static_cast<std::size_t>(face)];
  if (c.state == Availability::Here || c.state == Availability::Absent) return c.state;
  if (c.state == Availability::NotAsked && !ask) return c.state;
  const char* resource = PackedCjk[static_cast<std::size_t>(face)];
  switch (Resources::Request(resource)) {
    case Resources::FileState::Here:
      c.state = Availability::Here;
      c.file = {(Resources::Root() / resource).string(), 0};
      break;
    case Resources::FileState::Coming:
      c.state = Availability::Coming;
      s.waiting = true;
      break;
    case Resources::FileState::Missing: {
      std::error_code ec;
      if (std::filesystem::is_regular_file(SystemCjk, ec)) {
        c.state = Availability::Here;
        c.file = {SystemCjk, static_cast<int>(face)};
      } else {
        c.state = Availability::Absent;
      }
      break;
    }
  }
  return c.state;
}

Availability ResolveSlot(FontState& s, std::size_t slot, bool ask) {
  if (slot == 0) return Availability::Here;
  return Resolve(s, FaceOfSlot(s, slot), ask);
}

FontCache::FaceFile FileOfSlot(const FontState& s, std::size_t slot) {
  if (slot == 0) return Latin();
  const HanFace face = FaceOfSlot(s, slot);
  const CjkFace& c = s.cjk[static_cast<std::size_t>(face)];
  if (c.state == Availability::Here) return c.file;
  return {(Resources::Root() / PackedCjk[static_cast<std::size_t>(face)]).string(), 0};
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

std::string CodepointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

void FontCache::SetHanPreference(HanFace face) {
  FontState& s = State();
  if (s.preference != face) {
    s.preference = face;
    CloseFonts(s);
    ++s.generation;
  }
  // The language that prefers the face sets its texts in it: its file is wanted now.
  Resolve(s, face, true);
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

void FontCache::Update() {
  FontState& s = State();
  if (!s.waiting) return;
  s.waiting = false;
  bool changed = false;
  for (HanFace face : {HanFace::Japanese, HanFace::Korean, HanFace::SimplifiedChinese}) {
    CjkFace& c = s.cjk[static_cast<std::size_t>(face)];
    if (c.state != Availability::Coming) continue;
    // Asks again for a file already asked for: no second fetch, only its state.
    const Availability now = Resolve(s, face, true);
    if (now == Availability::Coming) continue;
    changed = true;
    const std::string file = PackedCjk[static_cast<std::size_t>(face)];
    if (now == Availability::Here) {
      Log::Info("Font arrived := " + file);
    } else {
      Log::Warning("Font " + file + " could not be had: its characters are left out");
    }
  }
  if (changed) {
    // Characters waited for, or drawn by a later face, may now have an earlier one.
    s.slots.clear();
    ++s.generation;
  }
}

std::vector<FontCache::FaceFile> FontCache::FallbackFaces() {
  const FontState& s = State();
  std::vector<FaceFile> faces;
  for (std::size_t slot = 0; slot < SlotCount(); ++slot) faces.push_back(FileOfSlot(s, slot));
  return faces;
}

std::size_t FontCache::SlotCount() {
  return 1 + PackedCjk.size();
}

TTF_Font* FontCache::Get(std::size_t slot, int pixelSize, bool bold) {
  FontState& s = State();
  if (slot >= SlotCount() || pixelSize <= 0) return nullptr;
  const auto key = std::make_tuple(slot, pixelSize, bold);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  // A face that is not here yet is opened once it is; nothing is kept for it now.
  if (ResolveSlot(s, slot, false) != Availability::Here) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("The font library could not start: ") + TTF_GetError());
    s.fonts[key] = nullptr;
    return nullptr;
  }
  const FaceFile face = FileOfSlot(s, slot);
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
  (void)pixelSize;  // coverage does not depend on the size
  FontState& s = State();
  if (codepoint < 0x80) return 0;
  if (auto it = s.slots.find(codepoint); it != s.slots.end()) return it->second;
  const std::size_t count = SlotCount();
  for (std::size_t slot = 0; slot < count; ++slot) {
    // Faces are asked for in order, and only as far as needed: a later face is asked for only when every
    // earlier one is here and lacks the character. While an earlier one is coming, the answer waits for it
    // (and is not kept), so a character never changes its face when the file arrives.
    const Availability state = ResolveSlot(s, slot, true);
    if (state == Availability::Coming) return Pending;
    if (state != Availability::Here) continue;
    if (HasGlyph(slot, codepoint)) {
      s.slots[codepoint] = slot;
      return slot;
    }
  }
  if (s.reportedChars.insert(codepoint).second) {
    Log::Error("No font has the character " + CodepointName(codepoint) + "; it is left out");
  }
  s.slots[codepoint] = NoFace;
  return NoFace;
}

bool FontCache::HasGlyph(std::size_t slot, char32_t codepoint) {
  TTF_Font* font = Get(slot, 16, false);
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint));
}

std::vector<std::string> FontCache::OpenedFiles() {
  FontState& s = State();
  std::set<std::string> files;
  for (const auto& [key, font] : s.fonts) {
    if (font) files.insert(FileOfSlot(s, std::get<0>(key)).path);
  }
  return {files.begin(), files.end()};
}

void FontCache::Clear() {
  FontState& s = State();
  CloseFonts(s);
  s.cjk = {};
  s.waiting = false;
  s.reportedChars.clear();
  s.reported.clear();
  ++s.generation;
}

}  // namespace engine
