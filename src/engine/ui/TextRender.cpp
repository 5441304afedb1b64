#include "engine/ui/TextRender.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/FontCache.h"
#include "engine/ui/LineBreak.h"

namespace engine {
namespace {

constexpr int MaxPixelSize = 512;
constexpr int MaxSurfaceSide = 4096;

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut off at the end
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSpace(char32_t c) {
  return IsBreakSpace(c);
}

struct Layout {
  int pixelSize = 0;
  std::vector<std::vector<char32_t>> lines;
  std::vector<int> widths;
  int width = 0;
  int lineHeight = 0;
  int ascent = 0;
  int height = 0;
  bool brokeWord = false;
};

// Calls `f(slot, utf8)` for each stretch of `chars` drawn by one face.
template <class F>
void ForRuns(const std::vector<char32_t>& chars, std::size_t from, std::size_t to, int size, F&& f) {
  std::string run;
  std::size_t runSlot = 0;
  for (std::size_t i = from; i < to; ++i) {
    const char32_t c = chars[i];
    // Spaces stay with the face before them, so a run is not split around every space.
    const std::size_t slot = (IsSpace(c) && !run.empty()) ? runSlot : FontCache::SlotFor(c, size);
    // A character no face draws is left out rather than drawn as the face's empty box.
    if (slot >= FontCache::SlotCount()) continue;
    if (!run.empty() && slot != runSlot) {
      f(runSlot, run);
      run.clear();
    }
    runSlot = slot;
    AppendUtf8(run, c);
  }
  if (!run.empty()) f(runSlot, run);
}

int MeasureRange(const std::vector<char32_t>& chars, std::size_t from, std::size_t to, int size, bool bold) {
  int total = 0;
  ForRuns(chars, from, to, size, [&](std::size_t slot, const std::string& run) {
    TTF_Font* font = FontCache::Get(slot, size, bold);
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, run.c_str(), &w, &h) == 0) total += w;
  });
  return total;
}

// The lines of a layout, broken where `measure(from, to)` (the width of chars[from, to) in pixels) says, and
// whether a word had to break between characters; `lineWidths` gets each line's width as the pieces add up.
template <class Measure>
bool BreakLines(const std::vector<char32_t>& chars, bool wrap, float maxWidth, Measure&& measure,
                std::vector<std::vector<char32_t>>& lines, std::vector<int>* lineWidths) {
  bool brokeWord = false;
  // Breakable pieces: a word, a run of spaces, a CJK character with the marks that stay with it, or a line
  // break.
  const std::vector<LinePiece> pieces = SplitLinePieces(chars);
  const bool wrapping = wrap && maxWidth > 0;
  std::vector<char32_t> line;
  int lineWidth = 0;
  auto commit = [&] {
    while (!line.empty() && IsSpace(line.back())) line.pop_back();
    lines.push_back(line);
    if (lineWidths) lineWidths->push_back(lineWidth);
    line.clear();
    lineWidth = 0;
  };
  for (const LinePiece& p : pieces) {
    if (p.newline) {
      commit();
      continue;
    }
    if (p.space && line.empty() && !lines.empty() && wrapping) continue;  // no spaces at a wrapped start
    const int w = measure(p.from, p.to);
    if (wrapping && !p.space && lineWidth + w > maxWidth) {
      if (!line.empty()) commit();
      if (w > maxWidth) {
        // A word longer than the line breaks between characters.
        brokeWord = true;
        for (std::size_t i = p.from; i < p.to; ++i) {
          const int cw = measure(i, i + 1);
          if (!line.empty() && lineWidth + cw > maxWidth) commit();
          line.push_back(chars[i]);
          lineWidth += cw;
        }
        continue;
      }
    }
    line.insert(line.end(), chars.begin() + static_cast<std::ptrdiff_t>(p.from),
                chars.begin() + static_cast<std::ptrdiff_t>(p.to));
    lineWidth += w;
  }
  commit();
  return brokeWord;
}

Layout LayOut(const std::vector<char32_t>& chars, int size, bool bold, bool wrap, float maxWidth,
              float lineSpacing) {
  Layout lay;
  lay.pixelSize = size;
  lay.brokeWord = BreakLines(
      chars, wrap, maxWidth,
      [&](std::size_t from, std::size_t to) { return MeasureRange(chars, from, to, size, bold); }, lay.lines,
      nullptr);

  int ascent = 0, descent = 0, skip = 0;
  std::vector<bool> used(FontCache::SlotCount(), false);
  if (!used.empty()) used[0] = true;
  for (const auto& l : lay.lines) {
    for (char32_t c : l) {
      const std::size_t slot = FontCache::SlotFor(c, size);
      if (slot < used.size()) used[slot] = true;
    }
  }
  for (std::size_t slot = 0; slot < used.size(); ++slot) {
    if (!used[slot]) continue;
    if (TTF_Font* font = FontCache::Get(slot, size, bold)) {
      ascent = std::max(ascent, TTF_FontAscent(font));
      descent = std::max(descent, -TTF_FontDescent(font));
      skip = std::max(skip, TTF_FontLineSkip(font));
    }
  }
  lay.ascent = ascent;
  lay.lineHeight = static_cast<int>(std::lround(std::max(skip, ascent + descent) * lineSpacing));
  const int n = static_cast<int>(lay.lines.size());
  lay.height = n > 0 ? (n - 1) * lay.lineHeight + ascent + descent : 0;
  for (const auto& l : lay.lines) {
    const int w = MeasureRange(l, 0, l.size(), size, bold);
    lay.widths.push_back(w);
    lay.width = std::max(lay.width, w);
  }
  return lay;
}

// The search for a best-fit text's size: the largest pixel size in [lo, hi] whose layout fits the box, or lo
// when none does. Each size tried is laid out once and kept, so a size is measured at most once whichever
// way the search goes.
class FitSearch {
 public:
  FitSearch(const std::vector<char32_t>& chars, const TextStyle& style, Vector2 boxPixels, int lo, int hi)
      : _chars(chars), _style(style), _box(boxPixels), _lo(lo), _hi(hi) {}

  const Layout& At(int size) {
    auto it = _tried.find(size);
    if (it == _tried.end())
      it = _tried.emplace(size, LayOut(_chars, size, _style.bold, _style.wrap, _box.x, _style.lineSpacing))
               .first;
    return it->second;
  }
  bool Fits(int size) { return Fits(At(size)); }
  bool Fits(const Layout& l) const {
    return l.height <= _box.y + 0.5f && (_style.wrap ? !l.brokeWord : l.width <= _box.x + 0.5f);
  }

  // Halving the range: lo and then about log2(hi - lo) sizes laid out.
  int Halving() {
    (void)At(_lo);
    return Bisect(_lo, _hi);
  }

  // The same size from fewer layouts: the largest size is laid out first (most texts fit there); otherwise
  // its measures, scaled, guess the size, and the guess and its neighbour are laid out to confirm it (the
  // size that fits when the one above it does not), stepping while they say otherwise. Fitting grows no
  // easier as the size grows, so that size is the one halving finds.
  int Quick() {
    if (Fits(_hi) || _lo >= _hi) return _hi;
    int size = Guess();
    for (int steps = 0;; ++steps) {
      if (steps == MaxSteps) {
        // A guess this far off: halve what is left between what is known.
        return Bisect(size > _guessed ? size : _lo, size > _guessed ? _hi - 1 : size);
      }
      if (size > _lo && !Fits(size)) {
        --size;
      } else if (size < _hi && Fits(size + 1)) {
        ++size;
      } else {
        return size;
      }
    }
  }

 private:
  static constexpr int MaxSteps = 3;

  // The largest size in [lo, hi] that fits, given that lo fits or is the smallest size.
  int Bisect(int lo, int hi) {
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (Fits(mid)) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    return lo;
  }

  // The largest size below the top whose layout fits when every width and height measured at the top is
  // scaled to it (widths of pieces measured once each, at the top size, whose glyphs are loaded by now).
  int Guess() {
    const Layout& top = At(_hi);
    const double base = std::max(_hi, 1);
    auto widthAtTop = [&](std::size_t from, std::size_t to) {
      const auto key = std::make_pair(from, to);
      auto it = _topWidths.find(key);
      if (it == _topWidths.end())
        it = _topWidths.emplace(key, MeasureRange(_chars, from, to, _hi, _style.bold)).first;
      return it->second;
    };
    const int depth = top.height - (static_cast<int>(top.lines.size()) - 1) * top.lineHeight;
    std::vector<std::vector<char32_t>> lines;
    std::vector<int> widths;
    for (int size = _hi - 1; size > _lo; --size) {
      const double scale = size / base;
      lines.clear();
      widths.clear();
      const bool broke = BreakLines(
          _chars, _style.wrap, _box.x,
          [&](std::size_t from, std::size_t to) {
            return static_cast<int>(std::lround(widthAtTop(from, to) * scale));
          },
          lines, &widths);
      Layout guess;
      guess.brokeWord = broke;
      guess.width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
      const int n = static_cast<int>(lines.size());
      guess.height = n > 0 ? static_cast<int>(std::lround(((n - 1) * top.lineHeight + depth) * scale)) : 0;
      if (Fits(guess)) {
        _guessed = size;
        return size;
      }
    }
    _guessed = _lo;
    return _lo;
  }

  const std::vector<char32_t>& _chars;
  const TextStyle& _style;
  Vector2 _box;
  int _lo, _hi;
  int _guessed = 0;
  std::map<int, Layout> _tried;
  std::map<std::pair<std::size_t, std::size_t>, int> _topWidths;
};

float AlignX(TextAnchor a, float inner, float outer) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return (outer - inner) * 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return outer - inner;
    default:
      return 0;
  }
}

float AlignY(TextAnchor a, float inner, float outer) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return (outer - inner) * 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return outer - inner;
    default:
      return 0;
  }
}

SDL_Surface* Render(const Layout& lay, TextAnchor alignment, bool bold) {
  const int w = std::clamp(lay.width, 1, MaxSurfaceSide);
  const int h = std::clamp(lay.height, 1, MaxSurfaceSide);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target) return nullptr;
  // White with no coverage: blending white glyphs onto it keeps every pixel white and only builds up alpha,
  // so the tint applied when drawing gives the exact colour.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < lay.lines.size(); ++i) {
    const auto& line = lay.lines[i];
    int x = static_cast<int>(
        std::lround(AlignX(alignment, static_cast<float>(lay.widths[i]), static_cast<float>(w))));
    const int baseline = static_cast<int>(i) * lay.lineHeight + lay.ascent;
    ForRuns(line, 0, line.size(), lay.pixelSize, [&](std::size_t slot, const std::string& run) {
      TTF_Font* font = FontCache::Get(slot, lay.pixelSize, bold);
      if (!font) return;
      int advance = 0, rh = 0;
      TTF_SizeUTF8(font, run.c_str(), &advance, &rh);
      if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.c_str(), white)) {
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{x, baseline - TTF_FontAscent(font), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, target, &dst);
        SDL_FreeSurface(glyphs);
      }
      x += advance;
    });
  }
  return target;
}

}  // namespace

void BuildTextMesh(TextCache& cache, const std::string& text, const TextStyle& style, const Rect& box,
                   Color color, const DrawInfo& info, Mesh& mesh) {
  const float px = info.pixelsPerUnit > 0 ? info.pixelsPerUnit : 1;
  const Vector2 boxPixels{box.width * px, box.height * px};
  const bool same = cache.valid && cache.text == text && cache.style == style && cache.pixelsPerUnit == px &&
                    cache.boxPixels == boxPixels && cache.fontGeneration == FontCache::Generation();
  if (!same) {
    cache.text = text;
    cache.style = style;
    cache.pixelsPerUnit = px;
    cache.boxPixels = boxPixels;
    cache.fontGeneration = FontCache::Generation();
    cache.valid = true;
    ++cache.generation;
    cache.sizePixels = {};
    cache.renderedSize = {};

    const std::vector<char32_t> chars = DecodeUtf8(text);
    // A text one of whose characters waits for its face (a font still on its way) shows nothing until the
    // face is here, then renders whole: never a part of it, never empty boxes.
    const bool blank = std::all_of(chars.begin(), chars.end(),
                                   [](char32_t c) { return IsSpace(c) || c == '\n' || c == '\r'; }) ||
                       std::any_of(chars.begin(), chars.end(), [](char32_t c) {
                         return !IsSpace(c) && FontCache::SlotFor(c, 0) == FontCache::Pending;
                       });
    auto toPixels = [&](float units) {
      return std::clamp(static_cast<int>(std::lround(units * px)), 1, MaxPixelSize);
    };
    Layout lay;
    if (!blank) {
      if (style.bestFit) {
        const int lo = toPixels(std::min(style.minSize, style.maxSize));
        const int hi = toPixels(std::max(style.minSize, style.maxSize));
        FitSearch search(chars, style, boxPixels, lo, hi);
        lay = search.At(search.Quick());
      } else {
        lay = LayOut(chars, toPixels(style.fontSize), style.bold, style.wrap, boxPixels.x, style.lineSpacing);
      }
    }
    cache.renderedFontSize = blank ? 0 : static_cast<float>(lay.pixelSize) / px;
    if (blank || lay.width <= 0 || lay.height <= 0) {
      cache.page.reset();
    } else if (SDL_Surface* surface = Render(lay, style.alignment, style.bold)) {
      if (!cache.page) cache.page = std::make_shared<TexturePage>("text");
      cache.page->SetSurface(surface);
      cache.sizePixels = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
      cache.offsetPixels = {std::round(AlignX(style.alignment, cache.sizePixels.x, boxPixels.x)),
                            std::round(AlignY(style.alignment, cache.sizePixels.y, boxPixels.y))};
      cache.renderedSize = {cache.sizePixels.x / px, cache.sizePixels.y / px};
    }
  }
  if (!cache.page || cache.sizePixels.x <= 0) return;
  mesh.texture = cache.page.get();
  const float w = cache.sizePixels.x / px;
  const float h = cache.sizePixels.y / px;
  const float left = box.x + cache.offsetPixels.x / px;
  const float top = box.YMax() - cache.offsetPixels.y / px;
  mesh.AddQuad({left, top - h, w, h}, {0, 0, cache.sizePixels.x, cache.sizePixels.y}, color);
}

int BestFitPixelSize(const std::string& text, const TextStyle& style, float pixelsPerUnit, Vector2 boxPixels,
                     BestFitWay way) {
  const float px = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  auto toPixels = [&](float units) {
    return std::clamp(static_cast<int>(std::lround(units * px)), 1, MaxPixelSize);
  };
  const std::vector<char32_t> chars = DecodeUtf8(text);
  FitSearch search(chars, style, boxPixels, toPixels(std::min(style.minSize, style.maxSize)),
                   toPixels(std::max(style.minSize, style.maxSize)));
  return way == BestFitWay::Halving ? search.Halving() : search.Quick();
}

std::vector<std::string> WrapTextLines(const std::string& text, int pixelSize, bool bold,
                                       float maxWidthPixels) {
  const Layout lay = LayOut(DecodeUtf8(text), pixelSize, bold, true, maxWidthPixels, 1);
  std::vector<std::string> lines;
  for (const auto& line : lay.lines) {
    std::string utf8;
    for (char32_t c : line) AppendUtf8(utf8, c);
    lines.push_back(std::move(utf8));
  }
  return lines;
}

}  // namespace engine
