#include "engine/gfx/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/sys/Log.h"
#include "engine/sys/Screen.h"

namespace engine {
namespace {

constexpr Uint32 TextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Textures not drawn for this many frames are let go (pictures of windows no longer shown).
constexpr std::uint64_t EvictAfterFrames = 600;
// Textures only composites were made of go sooner: the composites are drawn without them.
constexpr std::uint64_t EvictComposedAfterFrames = 60;
// Large pictures (backgrounds: 4 MB each at full size) of a window left behind go sooner too, so that the
// windows of a session do not pile their backgrounds up; a window opened again decodes its own again.
constexpr long long LargeTextureBytes = 1 << 20;
constexpr std::uint64_t EvictLargeAfterFrames = 120;

// However far a layout or a data file puts a picture, no rectangle or vertex that SDL is handed lies further
// than this beyond the clip: SDL turns coordinates into ints, and its software renderer makes a picture of a
// flipped copy's whole size. What lies beyond is never seen, so it is cut off here (within the reach, what
// is drawn is left exactly as it was).
constexpr float Reach = 2048;

// Where a mesh lies against the clip.
enum class Placement {
  Within,   // inside the clip's reach: drawn as it is
  Far,      // partly visible but reaching beyond: cut to the reach before SDL sees it
  Outside,  // wholly beyond the reach: nothing of it can show
  Broken,   // a coordinate that is not a finite number
};

Placement Locate(const Mesh& m, const Matrix2D& s, const ClipRect& clip) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const MeshVertex& v : m.vertices) {
    const Vector2 p = s.Apply(v.position);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y))
      return Placement::Broken;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  if (x1 <= clip.x0 - Reach || x0 >= clip.x1 + Reach || y1 <= clip.y0 - Reach || y0 >= clip.y1 + Reach)
    return Placement::Outside;
  if (x0 < clip.x0 - Reach || y0 < clip.y0 - Reach || x1 > clip.x1 + Reach || y1 > clip.y1 + Reach)
    return Placement::Far;
  return Placement::Within;
}

// True when the rectangle reaches further than Reach beyond the clip on some side.
bool BeyondReach(const SDL_FRect& r, const ClipRect& clip, float reach = Reach) {
  return r.x < clip.x0 - reach || r.y < clip.y0 - reach || r.x + r.w > clip.x1 + reach ||
         r.y + r.h > clip.y1 + reach;
}

// Along one axis, a piece of a copy: `length` source pixels from `source`, placed at `pos` over `size`.
struct Span {
  int source, length;
  float pos, size;
};

// The pieces of a copy along one axis that SDL is handed: the whole when one source pixel stays within the
// reach; else each source pixel that shows, cut to the clip (one pixel beyond it on each side).
std::vector<Span> Spans(float pos, float size, int source, int length, bool flip, float lo, float hi) {
  const float scale = size / static_cast<float>(length);
  if (scale <= Reach) return {{source, length, pos, size}};
  std::vector<Span> out;
  const float first = std::clamp(std::floor((lo - pos) / scale), 0.0f, static_cast<float>(length));
  const float last = std::clamp(std::ceil((hi - pos) / scale), 0.0f, static_cast<float>(length));
  for (int i = static_cast<int>(first); i < static_cast<int>(last); ++i) {
    const float a = std::max(pos + static_cast<float>(i) * scale, lo - 1);
    const float b = std::min(pos + static_cast<float>(i + 1) * scale, hi + 1);
    if (b > a) out.push_back({flip ? source + length - 1 - i : source + i, 1, a, b - a});
  }
  return out;
}

// Cuts whole source pixels off the sides of a copy that reach beyond the clip, keeping the mapping of every
// remaining source pixel to the screen as it was. A mirrored copy shows the source's far side at the near
// edge. False when nothing of it is left to see.
bool CutToReach(SDL_FRect& dst, SDL_Rect& src, bool flipX, bool flipY, const ClipRect& clip) {
  auto cut = [](float& pos, float& size, int& srcPos, int& srcSize, bool flip, float lo, float hi) {
    const float scale = size / static_cast<float>(srcSize);
    if (pos < lo) {
      const int k = std::min(srcSize, static_cast<int>(std::floor((lo - pos) / scale)));
      pos += static_cast<float>(k) * scale;
      size -= static_cast<float>(k) * scale;
      if (!flip) srcPos += k;
      srcSize -= k;
    }
    if (pos + size > hi && srcSize > 0) {
      const int k = std::min(srcSize, static_cast<int>(std::floor((pos + size - hi) / scale)));
      size -= static_cast<float>(k) * scale;
      if (flip) srcPos += k;
      srcSize -= k;
    }
  };
  cut(dst.x, dst.w, src.x, src.w, flipX, clip.x0 - Reach, clip.x1 + Reach);
  cut(dst.y, dst.h, src.y, src.h, flipY, clip.y0 - Reach, clip.y1 + Reach);
  return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

// The part of a triangle inside `r`, as a convex polygon (up to 7 corners) with its texture coordinates and
// colours carried along; empty when nothing is inside.
std::vector<SDL_Vertex> ClipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                     const ClipRect& r) {
  std::vector<SDL_Vertex> poly{a, b, c}, next;
  auto lerp = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    auto mixByte = [t](Uint8 u, Uint8 v) {
      return static_cast<Uint8>(std::lround(static_cast<float>(u) + (static_cast<float>(v) - u) * t));
    };
    SDL_Vertex out;
    out.position = {mix(p.position.x, q.position.x), mix(p.position.y, q.position.y)};
    out.tex_coord = {mix(p.tex_coord.x, q.tex_coord.x), mix(p.tex_coord.y, q.tex_coord.y)};
    out.color = {mixByte(p.color.r, q.color.r), mixByte(p.color.g, q.color.g), mixByte(p.color.b, q.color.b),
                 mixByte(p.color.a, q.color.a)};
    return out;
  };
  // One edge of the rectangle at a time: a signed distance that is >= 0 inside.
  const auto edges = {
      +[](const SDL_Vertex& v, const ClipRect& k) { return v.position.x - k.x0; },
      +[](const SDL_Vertex& v, const ClipRect& k) { return k.x1 - v.position.x; },
      +[](const SDL_Vertex& v, const ClipRect& k) { return v.position.y - k.y0; },
      +[](const SDL_Vertex& v, const ClipRect& k) { return k.y1 - v.position.y; },
  };
  for (auto inside : edges) {
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const SDL_Vertex& p = poly[i];
      const SDL_Vertex& q = poly[(i + 1) % poly.size()];
      const float dp = inside(p, r), dq = inside(q, r);
      if (dp >= 0) next.push_back(p);
      if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(next);
    if (poly.empty()) break;
  }
  return poly;
}

// True when no pixel of the surface (ARGB8888) lets anything through: it can be copied without blending.
bool IsOpaque(SDL_Surface* surface) {
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface)) return false;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

// What of a picture (ARGB8888) needs blending, as the pieces a copy of it is drawn in: `visible` leaves out
// the fully transparent rows and columns at its edges; within it, bands that are all opaque (`solid`: copied
// without blending) or all transparent (not drawn at all, as inside a frame) are taken apart, and only the
// rest is blended. Blending is by far the software renderer's dearest copy, so a rounded panel is cut into
// its opaque middle and ever thinner strips along its edges.
struct Piece {
  SDL_Rect rect;
  bool solid;
};

struct Cover {
  SDL_Rect visible{0, 0, 0, 0};
  std::vector<Piece> pieces;  // all of `visible` that is not transparent, none overlapping another
};

// Pieces smaller than this are blended whole: another copy costs more than blending them saves.
constexpr long long MinSplitPixels = 1024;
// How often a piece is cut again around a band of its own.
constexpr int MaxSplitDepth = 6;

class CoverFinder {
 public:
  explicit CoverFinder(SDL_Surface* surface) : _s(surface) {}

  // The rectangle `r` (within the picture) without its fully transparent rows and columns at the edges.
  [[nodiscard]] SDL_Rect Trim(SDL_Rect r) const {
    int top = r.y, bottom = r.y + r.h;
    while (top < bottom && RowClear(top, r.x, r.x + r.w)) ++top;
    while (bottom > top && RowClear(bottom - 1, r.x, r.x + r.w)) --bottom;
    if (top >= bottom) return {0, 0, 0, 0};
    int left = r.x + r.w, right = r.x;
    for (int y = top; y < bottom; ++y) {
      const Uint32* row = Row(y);
      int x = r.x;
      while (x < left && Alpha(row[x]) == 0) ++x;
      left = std::min(left, x);
      x = r.x + r.w;
      while (x > right && Alpha(row[x - 1]) == 0) --x;
      right = std::max(right, x);
    }
    if (left >= right) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
  }

  // The pieces of `r` (trimmed already) into `out`.
  void Split(const SDL_Rect& r, int depth, std::vector<Piece>& out) const {
    if (r.w <= 0 || r.h <= 0) return;
    const long long area = static_cast<long long>(r.w) * r.h;
    SDL_Rect core;
    if (area < MinSplitPixels || depth == 0 || !Core(r, core) ||
        static_cast<long long>(core.w) * core.h * 8 < area) {
      out.push_back({r, false});
      return;
    }
    const bool solid = Alpha(Row(core.y)[core.x]) == 0xFF;
    if (solid) out.push_back({core, true});
    const SDL_Rect around[] = {
        {r.x, r.y, r.w, core.y - r.y},
        {r.x, core.y + core.h, r.w, r.y + r.h - core.y - core.h},
        {r.x, core.y, core.x - r.x, core.h},
        {core.x + core.w, core.y, r.x + r.w - core.x - core.w, core.h},
    };
    for (const SDL_Rect& band : around) {
      if (band.w > 0 && band.h > 0) Split(Trim(band), depth - 1, out);
    }
  }

 private:
  [[nodiscard]] const Uint32* Row(int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_s->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * _s->pitch);
  }
  static Uint32 Alpha(Uint32 p) { return p >> 24; }
  static bool Plain(Uint32 alpha) { return alpha == 0 || alpha == 0xFF; }
  [[nodiscard]] bool RowClear(int y, int x0, int x1) const {
    const Uint32* row = Row(y);
    for (int x = x0; x < x1; ++x) {
      if (Alpha(row[x]) != 0) return false;
    }
    return true;
  }

  // The middle of the longest run of one plain alpha (all opaque or all transparent) among the `count`
  // alphas `at` gives, or -1 when there is none.
  template <class At>
  static int LongestRun(int count, At&& at) {
    int best = -1, bestLength = 0;
    for (int i = 0; i < count;) {
      const Uint32 alpha = at(i);
      int j = i + 1;
      while (j < count && at(j) == alpha) ++j;
      if (Plain(alpha) && j - i > bestLength) {
        bestLength = j - i;
        best = i + (j - i) / 2;
      }
      i = j;
    }
    return best;
  }

  // The largest band of one plain alpha through one of three seeds in `r` (the centre, the middle of the
  // longest plain run along the middle row and that along the middle column), grown either way. False when
  // there is none. A band is no wider than its seed's run along the row and no taller than that along the
  // column: a way that cannot beat the best band found is not tried.
  bool Core(const SDL_Rect& r, SDL_Rect& core) const {
    const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const Uint32* middle = Row(cy);
    const int alongRow = LongestRun(r.w, [&](int i) { return Alpha(middle[r.x + i]); });
    const int alongColumn = LongestRun(r.h, [&](int i) { return Alpha(Row(r.y + i)[cx]); });
    bool found = false;
    long long best = 0;
    auto consider = [&](int x, int y) {
      const Uint32 seed = Alpha(Row(y)[x]);
      if (!Plain(seed)) return;
      int x0 = x, x1 = x + 1, y0 = y, y1 = y + 1;
      const Uint32* row = Row(y);
      while (x0 > r.x && Alpha(row[x0 - 1]) == seed) --x0;
      while (x1 < r.x + r.w && Alpha(row[x1]) == seed) ++x1;
      while (y0 > r.y && Alpha(Row(y0 - 1)[x]) == seed) --y0;
      while (y1 < r.y + r.h && Alpha(Row(y1)[x]) == seed) ++y1;
      const long long bound = static_cast<long long>(x1 - x0) * (y1 - y0);
      for (bool columnFirst : {false, true}) {
        if (found && bound <= best) return;
        const SDL_Rect band = Grow(r, x, y, columnFirst);
        const long long area = static_cast<long long>(band.w) * band.h;
        if (!found || area > best) {
          found = true;
          best = area;
          core = band;
        }
      }
    };
    // A band of half the rectangle leaves little for another seed to win.
    const long long enough = static_cast<long long>(r.w) * r.h / 2;
    consider(cx, cy);
    if (alongRow >= 0 && best < enough) consider(r.x + alongRow, cy);
    if (alongColumn >= 0 && best < enough) consider(cx, r.y + alongColumn);
    return found;
  }

  // The band of the seed's alpha through (x, y) in `r`: as wide as the seed's run along its row, then as
  // tall as the rows stay all that alpha across that width; or (`columnFirst`) as tall as the seed's run
  // along its column, then as wide as every row of it stays that alpha (read row by row, as memory lies).
  [[nodiscard]] SDL_Rect Grow(const SDL_Rect& r, int cx, int cy, bool columnFirst) const {
    const Uint32 seed = Alpha(Row(cy)[cx]);
    int x0 = cx, x1 = cx + 1, y0 = cy, y1 = cy + 1;
    auto same = [seed](const Uint32* row, int from, int to) {
      Uint32 differ = 0;
      for (int x = from; x < to; ++x) differ |= Alpha(row[x]) ^ seed;
      return differ == 0;
    };
    if (columnFirst) {
      while (y0 > r.y && Alpha(Row(y0 - 1)[cx]) == seed) --y0;
      while (y1 < r.y + r.h && Alpha(Row(y1)[cx]) == seed) ++y1;
      x0 = r.x;
      x1 = r.x + r.w;
      for (int y = y0; y < y1; ++y) {
        const Uint32* row = Row(y);
        int left = cx, right = cx + 1;
        while (left > x0 && Alpha(row[left - 1]) == seed) --left;
        while (right < x1 && Alpha(row[right]) == seed) ++right;
        x0 = left;
        x1 = right;
      }
    } else {
      const Uint32* middle = Row(cy);
      while (x0 > r.x && Alpha(middle[x0 - 1]) == seed) --x0;
      while (x1 < r.x + r.w && Alpha(middle[x1]) == seed) ++x1;
      while (y0 > r.y && same(Row(y0 - 1), x0, x1)) --y0;
      while (y1 < r.y + r.h && same(Row(y1), x0, x1)) ++y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  SDL_Surface* _s;
};

Cover Analyse(SDL_Surface* surface) {
  Cover c;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) || surface->w <= 0 ||
      surface->h <= 0) {
    c.visible = {0, 0, std::max(surface->w, 0), std::max(surface->h, 0)};
    if (c.visible.w > 0 && c.visible.h > 0) c.pieces.push_back({c.visible, false});
    return c;
  }
  const CoverFinder finder(surface);
  c.visible = finder.Trim({0, 0, surface->w, surface->h});
  finder.Split(c.visible, MaxSplitDepth, c.pieces);
  return c;
}

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  Cover cover;
  int version = -1;
  int width = 0;
  int height = 0;
  std::uint64_t lastUsed = 0;
  bool lastUseComposed = false;     // last asked for to make a composite, which is drawn without it
  std::weak_ptr<TexturePage> page;  // gone: the texture can never be drawn again
  bool tracked = false;             // the page is held by shared pointers, so `page` can tell
  bool prepared = false;            // uploaded ahead of its first draw, kept until that draw
};

// A whole-file picture decoding on a thread of its own straight into its streaming texture, locked meanwhile
// (software rendering): only that thread touches the texels until it is joined.
struct Ahead {
  std::weak_ptr<TexturePage> page;
  std::uint64_t id = 0;
  std::unique_ptr<PageRows> rows;
  SDL_Texture* texture = nullptr;
  void* texels = nullptr;
  int pitch = 0;
  SDL_Surface* view = nullptr;  // the texels, for the worker to look at what of the picture is opaque
  bool read = false;
  bool opaque = false;
  Cover cover;
  std::atomic<bool> done{false};
  std::thread worker;
  // Started for a picture or draw asked to be prepared: waiting, as they are, until taken in.
  bool forPrepared = false;
};

// Rectangles of one atlas file asked to be prepared, cut on a thread of their own: only that thread touches
// `cuts` until `done`; the pages take them on the renderer's thread.
struct AheadCut {
  std::string path;
  std::vector<std::weak_ptr<TexturePage>> pages;
  std::vector<std::uint64_t> ids;
  std::vector<RectInt> regions;
  TexturePage::Cuts cuts;
  std::atomic<bool> done{false};
  std::thread worker;
};

// Whether this build can start threads (the web build without them keeps every decode on its one thread).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HasThreads = false;
#else
constexpr bool HasThreads = true;
#endif

// Rows of a composite as its texture holds them. A panel stretched tall repeats one row down most of its
// height: such a run is held once, as a band of BandRows rows copied as many times as the run is long.
struct RowSpan {
  int y = 0;       // the first row drawn, counted from the texture's place on screen
  int h = 0;       // the rows drawn
  int srcY = 0;    // the first of them in the texture
  int period = 0;  // the rows the texture holds for them: h, or a band drawn again every `period` rows
};
// Tall enough that a band costs few copies, short enough that a screen-high panel holds a tenth of itself.
constexpr int BandRows = 128;

// A textured quad mesh drawn scaled, composed once at its size on screen (software rendering only).
struct Composite {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  Cover cover;
  SDL_Point origin{0, 0};     // where the texture sits in the box drawn: it holds only what of the box shows
  std::vector<RowSpan> rows;  // the texture's rows down the box, when runs of one row are folded (FoldRows)
  std::uint64_t firstSeen = 0;
  std::uint64_t lastUsed = 0;
  bool prepared = false;  // baked ahead of its first draw, kept until that draw
};

// A mesh asked to be made ready ahead of its first draw, with where it will be drawn.
struct PreparedDraw {
  std::weak_ptr<TexturePage> page;
  Mesh mesh;  // its texture set from `page` when worked off
  Matrix2D toScreen;
  ClipRect clip;
  bool hasShadow = false;
  MeshShadow shadow;
};
// Composites live this long without being drawn (short: sizes that keep changing would pile up).
constexpr std::uint64_t EvictCompositeAfterFrames = 120;
// Composites baked ahead for a screen that then was not shown go after a minute of frames (sooner once
// another screen made ahead has come, AgeUnshownPrepared).
constexpr std::uint64_t EvictPreparedAfterFrames = 3600;
// Larger pictures are drawn scaled each frame instead of being kept.
constexpr int MaxCompositePixels = 2048 * 2048;

// A shadow takes the shape's coverage and, when asked, its alpha, with a colour of its own.
Color Shade(const Color& shadow, const Color& vertex, bool useVertexAlpha) {
  return {shadow.r, shadow.g, shadow.b, useVertexAlpha ? shadow.a * vertex.a : shadow.a};
}

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* renderer = nullptr;
  std::unordered_map<std::uint64_t, TextureEntry> textures;
  std::uint64_t frame = 0;
  RenderStats stats;
  std::vector<SDL_Vertex> vertices;
  std::vector<SDL_Rect> partRects;
  std::vector<int> indices;
  ClipRect currentClip{0, 0, 0, 0};
  bool clipSet = false;
  SDL_Rect clipPixels{0, 0, 0, 0};        // what SDL's clip lets through, in whole pixels
  int outputWidth = 0, outputHeight = 0;  // of the target, read when a frame begins
  bool toldBroken = false;                // a mesh at a coordinate that is no number, said once
  bool software = false;
  std::unordered_map<std::string, Composite> composites;
  std::string key;
  std::vector<SDL_Rect> faceParts;    // DrawBaked's places of a face
  std::vector<SDL_Rect> shadowParts;  // and of its shadow
  bool bake = true;                   // Renderer::BakeInComposites, for this frame
  std::uint64_t lastDrawnFrame = 0;   // the frame whose picture is on screen
  bool composeNext = false;           // this frame drew a picture the way its composite, made next, replaces
  bool bakedOpaque = false;           // whether the last baked picture has no pixel to see through
  Cover bakedCover;                   // and what of it needs blending
  SDL_Point bakedOrigin{0, 0};        // and where what it holds of its box starts
  std::vector<RowSpan> bakedRows;     // and its rows, when folded
  // The frame that first drew a composite made ahead: its screen has come, and two drawn frames later what
  // was made ahead before it and is still not drawn (another way the screen could have gone) ages as any
  // composite does.
  std::uint64_t preparedShownFrame = 0;

  void AgeUnshownPrepared() {
    if (preparedShownFrame == 0 || frame < preparedShownFrame + 2) return;
    for (auto& [key, c] : composites) {
      if (c.prepared && c.lastUsed < preparedShownFrame) c.prepared = false;
    }
    // The pictures asked for then as well.
    for (auto& [id, e] : textures) {
      if (e.prepared && e.lastUsed < preparedShownFrame) e.prepared = false;
    }
    preparedShownFrame = 0;
  }

  // The texture of `page`, uploaded when missing; `forComposite` when it is wanted only to make a composite.
  TextureEntry* Texture(TexturePage* page, bool forComposite = false) {
    if (!page) return nullptr;
    if (!ahead.empty()) FinishAhead(page->Id());
    if (!cutting.empty() && !page->IsLoaded() && BeingCut(page->Id())) TakeCuts(page);
    // An uploaded page is drawn from its texture: its own pixels may have been let go, and asking for them
    // would read the file again.
    if (auto it = textures.find(page->Id());
        it != textures.end() && it->second.texture && it->second.version == page->Version()) {
      it->second.lastUsed = frame;
      it->second.lastUseComposed = forComposite;
      // Baking a composite from it is no draw of it: a picture asked for stays until drawn.
      if (!forComposite) it->second.prepared = false;
      return &it->second;
    }
    if (page->Region() && !page->IsLoaded()) CutSiblings(*page);
    if (software && !page->Region() && !page->IsLoaded()) {
      bool taken = false;
      TextureEntry* straight = Straight(page, forComposite, taken);
      if (taken) return straight;
    }
    SDL_Surface* surface = page->Surface();
    if (!surface) return nullptr;
    TextureEntry& e = textures[page->Id()];
    e.lastUsed = frame;
    e.lastUseComposed = forComposite;
    e.page = page->weak_from_this();
    e.tracked = !e.page.expired();
    if (e.texture && (e.width != surface->w || e.height != surface->h)) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
    if (!e.texture) {
      // Streaming in software, so that composites can read the pixels back from the texture itself and the
      // page need not keep a copy.
      e.texture = SDL_CreateTexture(renderer, TextureFormat,
                                    software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                    surface->w, surface->h);
      if (!e.texture) {
        Log::Error("Picture " + page->Path() + " could not be uploaded: " + SDL_GetError());
        textures.erase(page->Id());
        return nullptr;
      }
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    if (!Fill(e, surface)) {
      Log::Error("Picture " + page->Path() + " could not be converted: " + SDL_GetError());
      SDL_DestroyTexture(e.texture);
      textures.erase(page->Id());
      return nullptr;
    }
    e.version = page->Version();
    e.width = surface->w;
    e.height = surface->h;
    ++stats.textureUploads;
    // The texture holds the picture now; a page read from a file can read it again if the texture goes.
    page->ReleasePixels();
    return &e;
  }

  // A whole-file page decoded row by row straight into its streaming texture (software), with no decoded
  // copy of the picture beside it: `taken` unless the file is not one read so, which Texture() then
  // decodes the usual way.
  TextureEntry* Straight(TexturePage* page, bool forComposite, bool& taken) {
    TextureEntry* entry = nullptr;
    void* texels = nullptr;
    int lockedPitch = 0;
    const TexturePage::Straight done = page->DecodeStraight([&](int w, int h, int& pitch) -> void* {
      TextureEntry& e = textures[page->Id()];
      entry = &e;
      if (e.texture && (e.width != w || e.height != h)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
      }
      if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer, TextureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      }
      e.width = w;
      e.height = h;
      if (SDL_LockTexture(e.texture, nullptr, &texels, &pitch) != 0) texels = nullptr;
      lockedPitch = pitch;
      return texels;
    });
    taken = done != TexturePage::Straight::NotThisWay;
    if (done == TexturePage::Straight::Done) {
      const bool analysed = AnalyseLocked(*entry, texels, lockedPitch);
      SDL_UnlockTexture(entry->texture);
      if (!analysed) {
        taken = false;
        SDL_DestroyTexture(entry->texture);
        textures.erase(page->Id());
        return nullptr;
      }
      Adopted(*entry, *page, forComposite);
      return entry;
    }
    if (texels) SDL_UnlockTexture(entry->texture);
    if (entry && (done == TexturePage::Straight::Failed || !entry->texture || entry->version < 0)) {
      if (entry->texture) SDL_DestroyTexture(entry->texture);
      textures.erase(page->Id());
    }
    return nullptr;
  }

  // What of a freshly decoded picture is opaque, read from its locked texels; false when SDL could not look.
  static bool AnalyseLocked(TextureEntry& e, void* texels, int pitch) {
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(texels, e.width, e.height, 32, pitch, TextureFormat);
    if (!view) return false;
    e.opaque = IsOpaque(view);
    e.cover = e.opaque ? Cover{} : Analyse(view);
    SDL_FreeSurface(view);
    return true;
  }

  // The entry now holds the page's picture, decoded straight into it.
  void Adopted(TextureEntry& e, TexturePage& page, bool forComposite) {
    e.version = page.Version();
    e.lastUsed = frame;
    e.lastUseComposed = forComposite;
    e.page = page.weak_from_this();
    e.tracked = !e.page.expired();
    ++stats.textureUploads;
  }

  // Pictures decoding on threads of their own, started ahead of their first draw.
  std::vector<std::unique_ptr<Ahead>> ahead;
  std::vector<std::unique_ptr<AheadCut>> cutting;

  [[nodiscard]] bool BeingCut(std::uint64_t id) const {
    return std::any_of(cutting.begin(), cutting.end(), [id](const auto& job) {
      return std::find(job->ids.begin(), job->ids.end(), id) != job->ids.end();
    });
  }

  // Starts cutting `page`, and the rectangles of its file waiting to be prepared after it, on a thread of
  // their own (an atlas file takes a frame's worth of time to read); false when they are not read so (a
  // build without threads, a file on its way, no thread could start), for the caller to take the usual way.
  bool StartCut(const std::shared_ptr<TexturePage>& page) {
    if (!HasThreads || !page->Region() || page->IsLoaded() || TexturePage::IsComing(page->Path()))
      return false;
    auto job = std::make_unique<AheadCut>();
    job->path = page->Path();
    std::vector<std::shared_ptr<TexturePage>> taken{page};
    for (const auto& weak : toPrepare) {
      if (auto other = weak.lock(); other && other != page && other->Region() && !other->IsLoaded() &&
                                    other->Path() == job->path && !BeingCut(other->Id()) &&
                                    std::find(taken.begin(), taken.end(), other) == taken.end())
        taken.push_back(other);
    }
    for (const auto& p : taken) {
      job->pages.push_back(p);
      job->ids.push_back(p->Id());
      job->regions.push_back(*p->Region());
    }
    AheadCut* raw = job.get();
    try {
      job->worker = std::thread([raw] {
        raw->cuts = TexturePage::CutRegions(raw->path, raw->regions);
        raw->done.store(true, std::memory_order_release);
      });
    } catch (const std::system_error&) {
      return false;
    }
    cutting.push_back(std::move(job));
    return true;
  }

  // Waits for `job` and hands its cuts to its pages, which are uploaded as pictures asked to be prepared;
  // cuts of pages gone or decoded meanwhile are let go. A file not read so is decoded here the usual way.
  void TakeCut(std::unique_ptr<AheadCut> job) {
    job->worker.join();
    for (const std::string& error : job->cuts.errors) Log::Error(error);
    for (std::size_t i = 0; i < job->pages.size(); ++i) {
      SDL_Surface* cut = job->cuts.opened ? job->cuts.surfaces[i] : nullptr;
      const std::shared_ptr<TexturePage> page = job->pages[i].lock();
      if (!page || page->IsLoaded()) {
        if (cut) SDL_FreeSurface(cut);
        continue;
      }
      if (job->cuts.opened) page->AdoptCut(cut);
      // Uploaded, the page lets go of its cut (Texture).
      if (TextureEntry* e = Texture(page.get())) e->prepared = true;
    }
  }

  // The cuts that are done; with `page`, that page's cut as well, waited for.
  void TakeCuts(const TexturePage* page = nullptr) {
    for (std::size_t i = 0; i < cutting.size();) {
      const AheadCut& job = *cutting[i];
      const bool wanted = page && std::find(job.ids.begin(), job.ids.end(), page->Id()) != job.ids.end();
      if (wanted || job.done.load(std::memory_order_acquire)) {
        std::unique_ptr<AheadCut> taken = std::move(cutting[i]);
        cutting.erase(cutting.begin() + static_cast<std::ptrdiff_t>(i));
        TakeCut(std::move(taken));
      } else {
        ++i;
      }
    }
  }

  // Waits for every cut and lets go of what they cut.
  void DropCuts() {
    for (auto& job : cutting) {
      job->worker.join();
      for (SDL_Surface* cut : job->cuts.surfaces)
        if (cut) SDL_FreeSurface(cut);
    }
    cutting.clear();
  }

  // Starts decoding `page` on a thread of its own into a texture made and locked here; false when it is not
  // a picture decoded so, is smaller than `leastBytes` decoded, or no thread could start, for the caller to
  // take the usual way.
  bool StartAhead(const std::shared_ptr<TexturePage>& page, long long leastBytes = 0) {
    if (!HasThreads || !software || !page || page->Region() || page->IsLoaded()) return false;
    for (const auto& a : ahead)
      if (a->id == page->Id()) return true;
    auto a = std::make_unique<Ahead>();
    a->rows = PageRows::Open(*page);
    if (!a->rows || 4LL * a->rows->Width() * a->rows->Height() < leastBytes) return false;
    a->page = page;
    a->id = page->Id();
    a->texture = SDL_CreateTexture(renderer, TextureFormat, SDL_TEXTUREACCESS_STREAMING, a->rows->Width(),
                                   a->rows->Height());
    if (!a->texture) return false;
    if (SDL_LockTexture(a->texture, nullptr, &a->texels, &a->pitch) != 0) {
      SDL_DestroyTexture(a->texture);
      return false;
    }
    a->view = SDL_CreateRGBSurfaceWithFormatFrom(a->texels, a->rows->Width(), a->rows->Height(), 32, a->pitch,
                                                 TextureFormat);
    if (!a->view) {
      SDL_UnlockTexture(a->texture);
      SDL_DestroyTexture(a->texture);
      return false;
    }
    Ahead* job = a.get();
    try {
      // The worker reads the rows and then looks at the pixels it wrote (plain reads of its own memory).
      a->worker = std::thread([job] {
        job->read = job->rows->ReadRows(job->texels, job->pitch);
        if (job->read) {
          job->opaque = IsOpaque(job->view);
          job->cover = job->opaque ? Cover{} : Analyse(job->view);
        }
        job->done.store(true, std::memory_order_release);
      });
    } catch (const std::system_error&) {
      SDL_FreeSurface(a->view);
      SDL_UnlockTexture(a->texture);
      SDL_DestroyTexture(a->texture);
      return false;
    }
    ahead.push_back(std::move(a));
    return true;
  }

  // Waits for the decode of `a`'s picture and takes its texture among the others, kept until first drawn
  // like a prepared one; a file that broke off is said in the log and its picture draws nothing, as when
  // decoded at its first draw.
  void Finish(Ahead& a) {
    a.worker.join();
    SDL_FreeSurface(a.view);
    std::shared_ptr<TexturePage> page = a.page.lock();
    if (!page) {
      SDL_UnlockTexture(a.texture);
      SDL_DestroyTexture(a.texture);
      return;
    }
    const bool decoded = a.rows->Finish(*page, a.read) == TexturePage::Straight::Done;
    TextureEntry e;
    e.texture = a.texture;
    e.width = a.rows->Width();
    e.height = a.rows->Height();
    e.opaque = a.opaque;
    e.cover = a.cover;
    SDL_UnlockTexture(a.texture);
    if (!decoded) {
      SDL_DestroyTexture(a.texture);
      return;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    TextureEntry& slot = textures[a.id];
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot = e;
    Adopted(slot, *page, false);
    slot.prepared = true;
    // Decoded, not drawn: a still screen must not keep it fresh as one of its own (a draw waiting for it
    // marks it used right after).
    slot.lastUsed = Unseen();
  }

  // Whether a composite of this version of `page` is held (its key begins with the page and version).
  [[nodiscard]] bool HasCompositeOf(const TexturePage& page) const {
    std::string prefix("baked");
    const long long id = static_cast<long long>(page.Id()), version = page.Version();
    prefix.append(reinterpret_cast<const char*>(&id), sizeof id);
    prefix.append(reinterpret_cast<const char*>(&version), sizeof version);
    return std::any_of(composites.begin(), composites.end(), [&prefix](const auto& c) {
      return c.second.texture && c.first.compare(0, prefix.size(), prefix) == 0;
    });
  }

  // A frame before the one whose picture is on screen: what was last used then is not on screen.
  [[nodiscard]] std::uint64_t Unseen() const { return lastDrawnFrame > 0 ? lastDrawnFrame - 1 : 0; }

  // Finishes the decode of the page `id` when one runs, waiting for it.
  void FinishAhead(std::uint64_t id) {
    for (auto it = ahead.begin(); it != ahead.end(); ++it) {
      if ((*it)->id != id) continue;
      std::unique_ptr<Ahead> a = std::move(*it);
      ahead.erase(it);
      Finish(*a);
      return;
    }
  }

  // Finishes the decodes that are done (`all`: every one, waiting for those still running).
  void FinishAheads(bool all) {
    for (auto it = ahead.begin(); it != ahead.end();) {
      if (all || (*it)->done.load(std::memory_order_acquire)) {
        std::unique_ptr<Ahead> a = std::move(*it);
        it = ahead.erase(it);
        Finish(*a);
      } else {
        ++it;
      }
    }
  }

  // The picture into the entry's texture, in the one pixel layout of every texture (the one the software
  // renderer blends fastest onto its targets), with what of it is opaque. A streaming texture (software)
  // takes the pixels converted straight into its own memory, with no whole copy of the picture in between;
  // paletted pictures and static textures go through a converted copy.
  bool Fill(TextureEntry& e, SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    auto analyse = [&e](SDL_Surface* pixels) {
      e.opaque = IsOpaque(pixels);
      e.cover = e.opaque ? Cover{} : Analyse(pixels);
    };
    if (software && !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_MUSTLOCK(surface)) {
      void* texels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(e.texture, nullptr, &texels, &pitch) == 0) {
        bool ok = SDL_ConvertPixels(surface->w, surface->h, format, surface->pixels, surface->pitch,
                                    TextureFormat, texels, pitch) == 0;
        SDL_Surface* view =
            ok ? SDL_CreateRGBSurfaceWithFormatFrom(texels, surface->w, surface->h, 32, pitch, TextureFormat)
               : nullptr;
        if (view) analyse(view);
        ok = view != nullptr;
        if (view) SDL_FreeSurface(view);
        SDL_UnlockTexture(e.texture);
        if (ok) return true;
      }
    }
    SDL_Surface* pixels =
        format == TextureFormat ? surface : SDL_ConvertSurfaceFormat(surface, TextureFormat, 0);
    if (!pixels) return false;
    SDL_UpdateTexture(e.texture, nullptr, pixels->pixels, pixels->pitch);
    analyse(pixels);
    if (pixels != surface) SDL_FreeSurface(pixels);
    return true;
  }

  // Pages that are rectangles of one file and that this frame will draw, not decoded yet: when the first of
  // them is decoded, the others of its file are cut from the same decode.
  std::vector<TexturePage*> pending;
  // Pictures asked to be prepared, oldest first, and the draws asked to be prepared after them.
  std::deque<std::weak_ptr<TexturePage>> toPrepare;
  std::deque<PreparedDraw> drawsToPrepare;

  void CutSiblings(TexturePage& first) {
    std::vector<TexturePage*> batch{&first};
    for (TexturePage* other : pending) {
      if (other != &first && !other->IsLoaded() && other->Path() == first.Path()) batch.push_back(other);
    }
    if (TexturePage::CutFromFile(first.Path(), batch)) return;
    for (TexturePage* other : pending) {
      if (other != &first && !other->IsLoaded() && other->Path() == first.Path()) (void)other->Surface();
    }
  }

  // After the frame: pages cut for it that it did not upload after all (a composite of them was at hand) let
  // go of their pixels again, and so does the decoded file.
  // Textures of pages that no longer exist (a text drawn anew, a question picture let go) can never be drawn
  // again: they go at once.
  void DropOrphans() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.tracked && it->second.page.expired()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void CountBytes() {
    stats.textureBytes = stats.compositeBytes = 0;
    for (const auto& [id, e] : textures) {
      if (e.texture) stats.textureBytes += 4LL * e.width * e.height;
    }
    for (const auto& [id, c] : composites) {
      int w = 0, h = 0;
      if (c.texture && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) == 0)
        stats.compositeBytes += 4LL * w * h;
    }
  }

  void EndPending() {
    for (TexturePage* page : pending) {
      auto it = textures.find(page->Id());
      if (page->IsLoaded() && (it == textures.end() || !it->second.texture)) page->ReleasePixels();
    }
    pending.clear();
    TexturePage::ReleaseDecodedFiles();
  }

  // Over the budget: what was not drawn in the last two frames goes, the longest unseen first; before it the
  // pictures last wanted only to bake composites, which are drawn without them (a screen drawn ahead keeps
  // its composites, and the pictures they came from are read again only for a new size), but for those
  // asked to be prepared since, which a screen about to open draws.
  void KeepWithinBudget(long long budget, long long aheadAllowance) {
    if (aheadAllowance > 0 && stats.textureBytes + stats.compositeBytes > budget) {
      long long ahead = 0;
      for (const auto& [id, e] : textures) {
        if (e.texture && e.prepared) ahead += 4LL * e.width * e.height;
      }
      for (const auto& [key, c] : composites) {
        int w = 0, h = 0;
        if (c.texture && c.prepared && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) == 0)
          ahead += 4LL * w * h;
      }
      budget += std::min(aheadAllowance, ahead);
    }
    if (stats.textureBytes + stats.compositeBytes <= budget) return;
    struct Held {
      bool drawnFrom;
      std::uint64_t lastUsed;
      bool composite;
      const void* key;
      long long bytes;
    };
    std::vector<Held> held;
    for (const auto& [id, e] : textures) {
      if (e.texture && (e.lastUseComposed || e.lastUsed + 1 < frame))
        held.push_back({!e.lastUseComposed || e.prepared, e.lastUsed, false, &id, 4LL * e.width * e.height});
    }
    for (const auto& [key, c] : composites) {
      int w = 0, h = 0;
      if (c.texture && c.lastUsed + 1 < frame && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) == 0)
        held.push_back({true, c.lastUsed, true, &key, 4LL * w * h});
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
      return std::tie(a.drawnFrom, a.lastUsed) < std::tie(b.drawnFrom, b.lastUsed);
    });
    long long total = stats.textureBytes + stats.compositeBytes;
    for (const Held& h : held) {
      if (total <= budget) break;
      total -= h.bytes;
      if (h.composite) {
        auto it = composites.find(*static_cast<const std::string*>(h.key));
        SDL_DestroyTexture(it->second.texture);
        composites.erase(it);
      } else {
        auto it = textures.find(*static_cast<const std::uint64_t*>(h.key));
        SDL_DestroyTexture(it->second.texture);
        textures.erase(it);
      }
    }
    CountBytes();
  }

  void Evict() {
    for (auto it = composites.begin(); it != composites.end();) {
      const std::uint64_t after = it->second.prepared ? EvictPreparedAfterFrames : EvictCompositeAfterFrames;
      if (frame - it->second.lastUsed > after) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = composites.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      const TextureEntry& e = it->second;
      const bool large = 4LL * e.width * e.height >= LargeTextureBytes;
      const std::uint64_t after = e.lastUseComposed ? EvictComposedAfterFrames
                                  : large           ? EvictLargeAfterFrames
                                                    : EvictAfterFrames;
      if (!e.prepared && frame - e.lastUsed > after) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The clip within the target, or an empty one when it is not made of finite numbers.
  [[nodiscard]] ClipRect Bounded(const ClipRect& c) const {
    if (!std::isfinite(c.x0) || !std::isfinite(c.y0) || !std::isfinite(c.x1) || !std::isfinite(c.y1))
      return {0, 0, 0, 0};
    if (outputWidth <= 0 || outputHeight <= 0) return c;  // a target whose size SDL could not tell
    return c.Intersect({0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
  }

  void SetClip(const ClipRect& clip) {
    if (clipSet && clip.x0 == currentClip.x0 && clip.y0 == currentClip.y0 && clip.x1 == currentClip.x1 &&
        clip.y1 == currentClip.y1) {
      return;
    }
    currentClip = clip;
    clipSet = true;
    const int x0 = static_cast<int>(std::lround(clip.x0));
    const int y0 = static_cast<int>(std::lround(clip.y0));
    const SDL_Rect r{x0, y0, static_cast<int>(std::lround(clip.x1)) - x0,
                     static_cast<int>(std::lround(clip.y1)) - y0};
    SDL_RenderSetClipRect(renderer, &r);
    clipPixels = r;
  }

  // Lifts the clip: drawing reaches the whole target.
  void ClearClip() {
    SDL_RenderSetClipRect(renderer, nullptr);
    clipSet = false;
    clipPixels = {0, 0, outputWidth, outputHeight};
  }

  // ---- Fills held back until something is drawn over them ----
  // An opaque fill is not drawn at once: what is later drawn opaque over it (the background's own colour
  // over the frame's clear, a picture over that colour) takes its place, and only what is left of it is
  // drawn, as late as the first draw that lands on it. A frame's picture is the very same: every pixel a
  // held fill keeps is drawn by nothing else until the fill itself is.
  struct HeldFill {
    SDL_Rect rect;  // clipped already
    SDL_Color colour;
    bool counted;  // tallied in the frame's statistics when drawn
  };
  std::vector<HeldFill> held, heldNext;
  // More pieces than this (an opaque picture drawn over the middle of a fill cuts it in four) and the
  // fills are drawn as they are.
  static constexpr std::size_t MaxHeld = 64;

  // The part of `r` the clip lets through.
  [[nodiscard]] SDL_Rect Clipped(const SDL_Rect& r) const {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &clipPixels, &out)) return {0, 0, 0, 0};
    return out;
  }

  // The whole pixels a rectangle of fractional pixels can touch, the clip's cut of them.
  [[nodiscard]] SDL_Rect Reached(const SDL_FRect& r) const {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h))
      return clipPixels;
    const auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1, -1e9f, 1e9f)); };
    const auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1, -1e9f, 1e9f)); };
    const int x0 = lo(r.x), y0 = lo(r.y), x1 = hi(r.x + r.w), y1 = hi(r.y + r.h);
    return Clipped({x0, y0, x1 - x0, y1 - y0});
  }

  // `r` in whole pixels when all of it is made of them (SDL then draws exactly that rectangle).
  static bool Whole(const SDL_FRect& r, SDL_Rect& out) {
    for (float v : {r.x, r.y, r.w, r.h}) {
      if (!(std::abs(v) < 1e7f) || std::floor(v) != v) return false;
    }
    out = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    return true;
  }

  // Something opaque is drawn over `area` (every pixel of it written, whatever was there): what of the held
  // fills lies under it can never show.
  void Overdrawn(const SDL_Rect& area) {
    if (held.empty() || area.w <= 0 || area.h <= 0) return;
    heldNext.clear();
    for (const HeldFill& f : held) {
      SDL_Rect in;
      if (!SDL_IntersectRect(&f.rect, &area, &in)) {
        heldNext.push_back(f);
        continue;
      }
      const SDL_Rect& r = f.rect;
      auto keep = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) heldNext.push_back({{x, y, w, h}, f.colour, f.counted});
      };
      keep(r.x, r.y, r.w, in.y - r.y);                         // above
      keep(r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h);    // below
      keep(r.x, in.y, in.x - r.x, in.h);                       // left
      keep(in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h);  // right
    }
    held.swap(heldNext);
    if (held.size() > MaxHeld) DrawHeld(nullptr);
  }

  // An opaque fill of `area` (clipped) in `colour`, held back.
  void Hold(const SDL_Rect& area, SDL_Color colour, bool counted) {
    if (area.w <= 0 || area.h <= 0) return;
    Overdrawn(area);
    held.push_back({area, colour, counted});
    if (held.size() > MaxHeld) DrawHeld(nullptr);
  }

  // Before something that lets what is under it show is drawn over `area`, the held fills it lands on are
  // drawn.
  void Uncover(const SDL_Rect& area) {
    if (held.empty() || area.w <= 0 || area.h <= 0) return;
    DrawHeld(&area);
  }

  // Draws the held fills that meet `area` (all of them without one) in the order they came, and lets them
  // go. SDL's clip, draw colour and blend mode are as they were after it.
  void DrawHeld(const SDL_Rect* area) {
    if (held.empty()) return;
    bool any = false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    heldNext.clear();
    for (const HeldFill& f : held) {
      if (area && !SDL_HasIntersection(&f.rect, area)) {
        heldNext.push_back(f);
        continue;
      }
      if (!any) {
        any = true;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        SDL_GetRenderDrawBlendMode(renderer, &mode);
        if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      }
      SDL_SetRenderDrawColor(renderer, f.colour.r, f.colour.g, f.colour.b, 255);
      SDL_RenderFillRect(renderer, &f.rect);
      if (f.counted) Tally(static_cast<float>(f.rect.w), static_cast<float>(f.rect.h), true, Color::White());
    }
    held.swap(heldNext);
    if (!any) return;
    if (clipSet) SDL_RenderSetClipRect(renderer, &clipPixels);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, mode);
  }

  // A copy of a `srcW` x `srcH` source to `dst` is about to be drawn, `opaque` when without blending: an
  // unscaled one on whole pixels writes every pixel it covers, anything else may let the held fills show.
  void Touch(const SDL_FRect& dst, bool opaque, int srcW, int srcH) {
    if (held.empty()) return;
    if (SDL_Rect whole; opaque && Whole(dst, whole) && whole.w == srcW && whole.h == srcH) {
      Overdrawn(Clipped(whole));
    } else {
      Uncover(Reached(dst));
    }
  }

  // Quads made by Mesh::AddQuad, each of one colour, under a transform without rotation can be drawn as plain
  // rectangle copies, which the software renderer does much faster than triangles.
  static bool IsQuadList(const Mesh& m) {
    if (m.indices.size() % 6 != 0 || m.vertices.size() * 6 != m.indices.size() * 4) return false;
    for (std::size_t q = 0; q < m.vertices.size() / 4; ++q) {
      const std::uint32_t b = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t* i = &m.indices[q * 6];
      if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3)
        return false;
      const MeshVertex* v = &m.vertices[b];
      if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
      if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
          v[1].position.y != v[2].position.y || v[0].position.y != v[3].position.y) {
        return false;
      }
    }
    return true;
  }

  // Copies all of an untinted texture to `dst` (its own size): without blending when it is opaque; else piece
  // by piece (Cover), its opaque bands without blending, its transparent ones not at all and the rest
  // blended.
  // With `rows` (a folded composite, FoldRows) `dst` and the cover are in the rows drawn, and each part is
  // copied span by span.
  void CopyWhole(SDL_Texture* texture, const SDL_Rect& dst, bool opaque, const Cover& cover,
                 const std::vector<RowSpan>& rows = {}) {
    auto copy = [&](const SDL_Rect& part, bool blend) {
      if (part.w <= 0 || part.h <= 0) return;
      const SDL_Rect to{dst.x + part.x, dst.y + part.y, part.w, part.h};
      SetBlend(texture, !blend);
      if (blend) {
        Uncover(Clipped(to));
      } else {
        Overdrawn(Clipped(to));
      }
      Tally(static_cast<float>(part.w), static_cast<float>(part.h), !blend, Color::White());
      if (rows.empty()) {
        SDL_RenderCopy(renderer, texture, &part, &to);
        ++stats.copies;
        return;
      }
      for (const RowSpan& span : rows) {
        const int top = std::max(part.y, span.y), bottom = std::min(part.y + part.h, span.y + span.h);
        for (int y = top; y < bottom;) {
          const int within = (y - span.y) % span.period;
          const int n = std::min(bottom - y, span.period - within);
          const SDL_Rect from{part.x, span.srcY + within, part.w, n};
          const SDL_Rect at{dst.x + part.x, dst.y + y, part.w, n};
          SDL_RenderCopy(renderer, texture, &from, &at);
          ++stats.copies;
          y += n;
        }
      }
    };
    if (opaque) {
      copy({0, 0, dst.w, dst.h}, false);
      return;
    }
    for (const Piece& piece : cover.pieces) copy(piece.rect, !piece.solid);
  }

  // Counts a copy of `w` x `h` screen pixels in the frame's statistics.
  void Tally(float w, float h, bool opaque, const Color& tint) {
    const auto pixels = static_cast<long long>(w) * static_cast<long long>(h);
    if (opaque) {
      stats.opaquePixels += pixels;
    } else if (ToByte(tint.r) != 255 || ToByte(tint.g) != 255 || ToByte(tint.b) != 255 ||
               ToByte(tint.a) != 255) {
      stats.modulatedPixels += pixels;
    } else {
      stats.blendedPixels += pixels;
    }
  }

  // Opaque pictures at full alpha are copied, which is much faster than blending in software.
  static void SetBlend(SDL_Texture* texture, bool copy) {
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }

  // The software renderer scales slowly: a textured mesh that is drawn scaled at the same size frame after
  // frame is composed once into a texture of its size on screen and then copied unscaled. Returns false when
  // the mesh must be drawn part by part (not textured, several colours, mirrored, changing size, too big).
  bool DrawComposite(const Mesh& m, const Matrix2D& s, TextureEntry* tex, const Color* override,
                     bool keepAlpha) {
    if (!software || !tex || m.vertices.empty()) return false;
    const Color colour = m.vertices[0].color;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool scaled = false;
    const std::size_t quads = m.vertices.size() / 4;
    for (std::size_t q = 0; q < quads; ++q) {
      const MeshVertex* v = &m.vertices[q * 4];
      if (!(v[0].color == colour)) return false;
      const Vector2 p0 = s.Apply(v[0].position), p2 = s.Apply(v[2].position);
      if (p2.x < p0.x || p2.y > p0.y) return false;  // mirrored
      x0 = std::min(x0, p0.x);
      x1 = std::max(x1, p2.x);
      y0 = std::min(y0, p2.y);
      y1 = std::max(y1, p0.y);
      scaled = scaled || std::abs((p2.x - p0.x) - std::abs(v[2].uv.x - v[0].uv.x)) >= 0.5f ||
               std::abs((p0.y - p2.y) - std::abs(v[2].uv.y - v[0].uv.y)) >= 0.5f;
    }
    if (!scaled) return false;
    const float bx = std::floor(x0), by = std::floor(y0);
    const int w = static_cast<int>(std::ceil(x1) - bx), h = static_cast<int>(std::ceil(y1) - by);
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > MaxCompositePixels) return false;
    // The key: the page and its version, the size, and every part's source and place, in whole pixels.
    key.clear();
    auto put = [this](long long value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(static_cast<long long>(m.texture->Id()));
    put(tex->version);
    put(w);
    put(h);
    std::vector<SDL_Rect>& parts = partRects;
    parts.clear();
    for (std::size_t q = 0; q < quads; ++q) {
      const MeshVertex* v = &m.vertices[q * 4];
      const Vector2 p0 = s.Apply(v[0].position), p2 = s.Apply(v[2].position);
      const int dx0 = static_cast<int>(std::lround(p0.x - bx)),
                dx1 = static_cast<int>(std::lround(p2.x - bx));
      const int dy0 = static_cast<int>(std::lround(p2.y - by)),
                dy1 = static_cast<int>(std::lround(p0.y - by));
      const int sx = static_cast<int>(std::lround(std::min(v[0].uv.x, v[2].uv.x)));
      const int sy = static_cast<int>(std::lround(std::min(v[0].uv.y, v[2].uv.y)));
      const int sw = static_cast<int>(std::lround(std::abs(v[2].uv.x - v[0].uv.x)));
      const int sh = static_cast<int>(std::lround(std::abs(v[2].uv.y - v[0].uv.y)));
      for (int value : {sx, sy, sw, sh, dx0, dy0, dx1 - dx0, dy1 - dy0}) put(value);
      parts.push_back({sx, sy, sw, sh});
      parts.push_back({dx0, dy0, dx1 - dx0, dy1 - dy0});
    }
    auto [it, inserted] = composites.try_emplace(key);
    Composite& c = it->second;
    c.lastUsed = frame;
    if (inserted) c.firstSeen = frame;
    if (!c.texture) {
      // Only sizes that hold for more than one frame are worth composing.
      if (c.firstSeen == frame) {
        composeNext = true;
        return false;
      }
      c.texture = Compose(tex, parts, w, h, c.opaque);
      if (!c.texture) return false;
      ++stats.compositesMade;
    }
    const Color col = override ? Shade(*override, colour, keepAlpha) : colour;
    if (col.a <= 0) return true;
    SDL_SetTextureColorMod(c.texture, ToByte(col.r), ToByte(col.g), ToByte(col.b));
    SDL_SetTextureAlphaMod(c.texture, ToByte(col.a));
    SetBlend(c.texture, c.opaque && ToByte(col.a) == 255);
    const SDL_FRect dst{bx, by, static_cast<float>(w), static_cast<float>(h)};
    Touch(dst, c.opaque && ToByte(col.a) == 255, w, h);
    SDL_RenderCopyF(renderer, c.texture, nullptr, &dst);
    Tally(w, h, c.opaque && ToByte(col.a) == 255, col);
    ++stats.copies;
    return true;
  }

  // The page's pixels as the texture holds them (software textures are streaming surfaces, whose pixels a
  // lock hands out as they are), given to `use` as a surface for the length of the call.
  template <class Use>
  bool WithTexturePixels(TextureEntry* tex, Use&& use) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex->texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, tex->width, tex->height, 32, pitch, TextureFormat);
    bool ok = false;
    if (page) {
      ok = use(page);
      SDL_FreeSurface(page);
    }
    SDL_UnlockTexture(tex->texture);
    return ok;
  }

  // The parts of a page laid out in a new transparent picture of `w` x `h`: copied where a part keeps its
  // size, stretched smoothly where it does not. Parts come in pairs (source on the page, place in the
  // picture).
  // Whether every row of `r` in `page` is its first row over again.
  static bool RowsAlike(const SDL_Surface* page, const SDL_Rect& r) {
    const auto row = [page, &r](int y) {
      return static_cast<const Uint8*>(page->pixels) + static_cast<std::ptrdiff_t>(r.y + y) * page->pitch +
             static_cast<std::ptrdiff_t>(r.x) * 4;
    };
    for (int y = 1; y < r.h; ++y) {
      if (std::memcmp(row(y), row(0), 4 * static_cast<std::size_t>(r.w)) != 0) return false;
    }
    return true;
  }

  static SDL_Surface* Assemble(SDL_Surface* page, const std::vector<SDL_Rect>& parts, int w, int h) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, TextureFormat);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
      SDL_Rect src = parts[i];
      SDL_Rect dst = parts[i + 1];
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      if (src.w == dst.w && src.h == dst.h) {
        SDL_BlitSurface(page, &src, target, &dst);
      } else if (dst.h > 1 && dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= w && dst.y + dst.h <= h &&
                 RowsAlike(page, src)) {
        // Rows all alike (a panel's middle) stretch to rows all alike: one is stretched and copied down.
        SDL_Rect first{dst.x, dst.y, dst.w, 1};
        SDL_SoftStretchLinear(page, &src, target, &first);
        const auto at = [target, &dst](int y) {
          return static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch +
                 static_cast<std::ptrdiff_t>(dst.x) * 4;
        };
        for (int y = dst.y + 1; y < dst.y + dst.h; ++y)
          std::memcpy(at(y), at(dst.y), 4 * static_cast<std::size_t>(dst.w));
      } else {
        SDL_SoftStretchLinear(page, &src, target, &dst);
      }
    }
    return target;
  }

  SDL_Texture* Upload(SDL_Surface* picture, bool& opaque) {
    opaque = IsOpaque(picture);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }

  SDL_Texture* Compose(TextureEntry* tex, const std::vector<SDL_Rect>& parts, int w, int h, bool& opaque) {
    SDL_Texture* texture = nullptr;
    WithTexturePixels(tex, [&](SDL_Surface* page) {
      SDL_Surface* picture = Assemble(page, parts, w, h);
      if (!picture) return false;
      texture = Upload(picture, opaque);
      SDL_FreeSurface(picture);
      return texture != nullptr;
    });
    return texture;
  }

  // Where a quad mesh lands on screen, part by part in whole pixels: false when it has several colours or is
  // mirrored. Edges go to the nearest pixel; a part within half a pixel of its source size keeps that size,
  // so that it is copied crisp rather than stretched by a pixel.
  static bool Place(const Mesh& m, const Matrix2D& s, std::vector<SDL_Rect>& parts, bool& scaled) {
    parts.clear();
    scaled = false;
    const Color colour = m.vertices[0].color;
    for (std::size_t q = 0; q < m.vertices.size() / 4; ++q) {
      const MeshVertex* v = &m.vertices[q * 4];
      if (!(v[0].color == colour)) return false;
      const Vector2 p0 = s.Apply(v[0].position), p2 = s.Apply(v[2].position);
      if (p2.x < p0.x || p2.y > p0.y) return false;  // mirrored
      const int sx = static_cast<int>(std::lround(std::min(v[0].uv.x, v[2].uv.x)));
      const int sy = static_cast<int>(std::lround(std::min(v[0].uv.y, v[2].uv.y)));
      const int sw = static_cast<int>(std::lround(std::abs(v[2].uv.x - v[0].uv.x)));
      const int sh = static_cast<int>(std::lround(std::abs(v[2].uv.y - v[0].uv.y)));
      const float fw = p2.x - p0.x, fh = p0.y - p2.y;
      SDL_Rect dst;
      if (std::abs(fw - static_cast<float>(sw)) < 0.5f && std::abs(fh - static_cast<float>(sh)) < 0.5f) {
        dst = {static_cast<int>(std::round(p0.x)), static_cast<int>(std::round(p2.y)), sw, sh};
      } else {
        scaled = true;
        const int x0 = static_cast<int>(std::round(p0.x)), x1 = static_cast<int>(std::round(p2.x));
        const int y0 = static_cast<int>(std::round(p2.y)), y1 = static_cast<int>(std::round(p0.y));
        dst = {x0, y0, x1 - x0, y1 - y0};
      }
      if (sw <= 0 || sh <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      parts.push_back({sx, sy, sw, sh});
      parts.push_back(dst);
    }
    return true;
  }

  static SDL_Rect Bounds(const std::vector<SDL_Rect>& parts) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (std::size_t i = 1; i < parts.size(); i += 2) {
      x0 = std::min(x0, parts[i].x);
      y0 = std::min(y0, parts[i].y);
      x1 = std::max(x1, parts[i].x + parts[i].w);
      y1 = std::max(y1, parts[i].y + parts[i].h);
    }
    return parts.empty() ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // Software rendering of a one-colour quad mesh (and its drop shadow) from one picture: the tint, the alpha
  // and the shadow are baked once into a composite at the size drawn, which is then copied unmodulated, in
  // one pass. Returns false when the mesh is drawn the direct way instead: a plain copy already (unscaled,
  // untinted, no shadow), a shape that cannot be placed, too big, or seen for the first frame (tints and
  // sizes that change every frame, as in a fade, are not worth baking).
  // The picture's own texture is asked for only to bake: a baked composite is drawn without it, so that the
  // picture's pixels can go while its composite is still shown.
  // With `ahead` the composite is baked at once, kept until drawn, and nothing is drawn (PrepareDraw).
  bool DrawBaked(const Mesh& m, const Matrix2D& s, const MeshShadow* shadow, bool ahead = false) {
    if (!software || !m.texture || m.vertices.empty()) return false;
    TextureEntry* tex = nullptr;
    // A picture never decoded has no version yet to key its composite by.
    if (m.texture->Version() == 0 && !(tex = Texture(m.texture, true))) return false;
    const Color colour = m.vertices[0].color;
    bool scaled = false, shadowScaled = false;
    if (!Place(m, s, faceParts, scaled) || faceParts.empty()) return false;
    Color shade{};
    if (shadow) {
      shade = Shade(shadow->color, colour, shadow->useGraphicAlpha);
      Matrix2D offset;
      offset.tx = shadow->offset.x;
      offset.ty = shadow->offset.y;
      if (!Place(m, s * offset, shadowParts, shadowScaled)) return false;
      if (ToByte(shade.a) == 0) shadowParts.clear();
    } else {
      shadowParts.clear();
    }
    const Uint8 cr = ToByte(colour.r), cg = ToByte(colour.g), cb = ToByte(colour.b), ca = ToByte(colour.a);
    if (ca == 0 && shadowParts.empty()) return true;
    const bool plain = cr == 255 && cg == 255 && cb == 255 && ca == 255;
    if (!scaled && plain && shadowParts.empty()) return false;
    const SDL_Rect face = Bounds(faceParts), drop = Bounds(shadowParts);
    SDL_Rect box = face;
    if (!shadowParts.empty()) SDL_UnionRect(&face, &drop, &box);
    if (static_cast<long long>(box.w) * box.h > MaxCompositePixels) return false;

    // The key: the page and its version, the box, every part's source and place within the box, the colours.
    key.assign("baked");
    auto put = [this](long long value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(static_cast<long long>(m.texture->Id()));
    put(m.texture->Version());
    put(box.w);
    put(box.h);
    for (const auto* list : {&faceParts, &shadowParts}) {
      put(static_cast<long long>(list->size()));
      for (std::size_t i = 0; i < list->size(); ++i) {
        const SDL_Rect r = (*list)[i];
        const bool place = i % 2 == 1;
        for (int value : {place ? r.x - box.x : r.x, place ? r.y - box.y : r.y, r.w, r.h}) put(value);
      }
    }
    put(static_cast<long long>(cr) << 24 | cg << 16 | cb << 8 | ca);
    put(static_cast<long long>(ToByte(shade.r)) << 24 | ToByte(shade.g) << 16 | ToByte(shade.b) << 8 |
        ToByte(shade.a));
    auto [it, inserted] = composites.try_emplace(key);
    Composite& c = it->second;
    c.lastUsed = frame;
    if (inserted) c.firstSeen = frame;
    if (!c.texture) {
      if (c.firstSeen == frame && !ahead) {
        composeNext = true;
        return false;
      }
      if (!tex && !(tex = Texture(m.texture, true))) return false;
      c.texture = Bake(tex, box, colour, shade);
      if (!c.texture) return false;
      ++stats.compositesMade;
      c.opaque = bakedOpaque;
      c.cover = bakedCover;
      c.origin = bakedOrigin;
      c.rows = std::move(bakedRows);
      c.prepared = ahead;
    }
    if (ahead) return true;
    if (c.prepared) {
      c.prepared = false;
      if (preparedShownFrame == 0) preparedShownFrame = frame;
    }
    CopyWhole(c.texture, {box.x + c.origin.x, box.y + c.origin.y, box.w - c.origin.x, box.h - c.origin.y},
              c.opaque, c.cover, c.rows);
    return true;
  }

  // Whether every part of `drop` is the same part of `face` moved by one whole-pixel `shift`.
  static bool ShiftedBy(const std::vector<SDL_Rect>& face, const std::vector<SDL_Rect>& drop,
                        SDL_Point& shift) {
    if (face.size() != drop.size() || face.size() < 2) return false;
    shift = {drop[1].x - face[1].x, drop[1].y - face[1].y};
    for (std::size_t i = 0; i + 1 < face.size(); i += 2) {
      const SDL_Rect &a = face[i], &b = drop[i], &at = face[i + 1], &to = drop[i + 1];
      if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || at.w != to.w || at.h != to.h ||
          to.x - at.x != shift.x || to.y - at.y != shift.y)
        return false;
    }
    return true;
  }

  // The face (faceParts, tinted by `colour`) over its shadow (shadowParts, tinted by `shade`) in a picture
  // of `box`, as the two would show drawn one after the other onto the screen.
  SDL_Texture* Bake(TextureEntry* tex, const SDL_Rect& box, const Color& colour, const Color& shade) {
    SDL_Texture* texture = nullptr;
    WithTexturePixels(tex, [&](SDL_Surface* page) {
      auto layer = [&](const std::vector<SDL_Rect>& parts) -> SDL_Surface* {
        std::vector<SDL_Rect> local = parts;
        for (std::size_t i = 1; i < local.size(); i += 2) {
          local[i].x -= box.x;
          local[i].y -= box.y;
        }
        return Assemble(page, local, box.w, box.h);
      };
      // A shadow that is the face moved by whole pixels, as it nearly always is, is read from the face's
      // own layer before its pixels are tinted: no layer of its own, which for a panel the size of the
      // screen is 5 MB more held while it bakes.
      SDL_Point shift{0, 0};
      const bool hasShadow = !shadowParts.empty();
      const bool shifted = hasShadow && ShiftedBy(faceParts, shadowParts, shift);
      SDL_Surface* faceLayer = layer(faceParts);
      SDL_Surface* shadowLayer = !hasShadow || shifted ? nullptr : layer(shadowParts);
      if (!faceLayer || (hasShadow && !shifted && !shadowLayer)) {
        if (faceLayer) SDL_FreeSurface(faceLayer);
        if (shadowLayer) SDL_FreeSurface(shadowLayer);
        return false;
      }
      const auto row = [](SDL_Surface* layer, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(layer->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * layer->pitch);
      };
      const int fr = ToByte(colour.r), fg = ToByte(colour.g), fb = ToByte(colour.b), fa = ToByte(colour.a);
      const int sr = ToByte(shade.r), sg = ToByte(shade.g), sb = ToByte(shade.b), sa = ToByte(shade.a);
      // Read from the face's layer, the shadow's pixel must not be tinted yet: the rows (and, for a shadow
      // beside the face, the pixels of a row) go in the order that reaches each pixel before the one it
      // shades.
      const bool upwards = shifted && shift.y > 0;
      const bool leftwards = shifted && shift.y == 0 && shift.x > 0;
      // Untinted and without a shadow, the assembled layer is the picture already (a front picture
      // stretched to the screen).
      const bool asAssembled = !hasShadow && fr == 255 && fg == 255 && fb == 255 && fa == 255;
      // A row whose face and shadow are those of the row worked just before is a copy of it: a panel
      // stretched tall is worked a few rows and copied down the rest. Told from the layers as assembled,
      // before any row is tinted.
      const std::size_t rowBytes = 4 * static_cast<std::size_t>(box.w);
      std::vector<char> likeAbove(asAssembled ? 0 : static_cast<std::size_t>(box.h), 0);
      std::vector<char> shadowLikeAbove(shadowLayer ? likeAbove.size() : 0, 0);
      for (int y = 1; y < static_cast<int>(likeAbove.size()); ++y) {
        likeAbove[y] = std::memcmp(row(faceLayer, y), row(faceLayer, y - 1), rowBytes) == 0;
        if (shadowLayer)
          shadowLikeAbove[y] = std::memcmp(row(shadowLayer, y), row(shadowLayer, y - 1), rowBytes) == 0;
      }
      // Whether row `y` has the inputs of row `y - 1` (y >= 1).
      const auto sameAsAbove = [&](int y) {
        if (!likeAbove[y]) return false;
        if (shadowLayer) return shadowLikeAbove[y] != 0;
        if (!shifted) return true;
        const int from = y - shift.y;  // the face row the shadow's row y comes from
        const bool in = from >= 0 && from < box.h, inAbove = from - 1 >= 0 && from - 1 < box.h;
        return in == inAbove && (!in || likeAbove[from] != 0);
      };
      bool opaque = true;
      for (int i = 0; i < box.h && !asAssembled; ++i) {
        const int y = upwards ? box.h - 1 - i : i;
        Uint32* f = row(faceLayer, y);
        const int before = upwards ? y + 1 : y - 1;  // the row worked just before
        if (i > 0 && sameAsAbove(upwards ? before : y)) {
          std::memcpy(f, row(faceLayer, before), rowBytes);
          continue;
        }
        const Uint32* d = nullptr;
        int dx = 0;
        if (shadowLayer) {
          d = row(shadowLayer, y);
        } else if (shifted && y - shift.y >= 0 && y - shift.y < box.h) {
          d = row(faceLayer, y - shift.y);
          dx = shift.x;
        }
        for (int j = 0; j < box.w; ++j) {
          const int x = leftwards ? box.w - 1 - j : j;
          // Tinted as SDL's colour and alpha modulation tints: each channel times the tint, over 255.
          const Uint32 p = f[x];
          const int pa = static_cast<int>(p >> 24) * fa / 255;
          const int pr = static_cast<int>((p >> 16) & 0xFF) * fr / 255;
          const int pg = static_cast<int>((p >> 8) & 0xFF) * fg / 255;
          const int pb = static_cast<int>(p & 0xFF) * fb / 255;
          Uint32 out;
          if (hasShadow && pa < 255) {
            const Uint32 q = d && x - dx >= 0 && x - dx < box.w ? d[x - dx] : 0;
            const int qa = static_cast<int>(q >> 24) * sa / 255;
            const int qr = static_cast<int>((q >> 16) & 0xFF) * sr / 255;
            const int qg = static_cast<int>((q >> 8) & 0xFF) * sg / 255;
            const int qb = static_cast<int>(q & 0xFF) * sb / 255;
            // The face over the shadow, kept unpremultiplied as textures are.
            const int under = qa * (255 - pa);   // the shadow's share, times 255
            const int oa255 = pa * 255 + under;  // the resulting alpha, times 255
            if (oa255 == 0) {
              out = 0;
            } else {
              auto mix = [&](int top, int bottom) {
                return static_cast<Uint32>((top * pa * 255 + bottom * under + oa255 / 2) / oa255);
              };
              out = static_cast<Uint32>((oa255 + 127) / 255) << 24 | mix(pr, qr) << 16 | mix(pg, qg) << 8 |
                    mix(pb, qb);
            }
          } else {
            out = static_cast<Uint32>(pa) << 24 | static_cast<Uint32>(pr) << 16 |
                  static_cast<Uint32>(pg) << 8 | static_cast<Uint32>(pb);
          }
          opaque = opaque && (out >> 24) == 0xFF;
          f[x] = out;
        }
      }
      if (asAssembled) opaque = IsOpaque(faceLayer);
      bakedOpaque = opaque;
      bakedCover = opaque ? Cover{} : Analyse(faceLayer);
      bakedOrigin = {0, 0};
      // Only what shows is kept: a background's front picture stretched up from a transparent sky, say,
      // would otherwise hold half a screen of nothing.
      SDL_Surface* kept = faceLayer;
      const SDL_Rect shown = bakedCover.visible;
      if (!opaque && shown.w > 0 && shown.h > 0 && (shown.w < box.w || shown.h < box.h)) {
        kept = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(faceLayer->pixels) + static_cast<std::ptrdiff_t>(shown.y) * faceLayer->pitch +
                static_cast<std::ptrdiff_t>(shown.x) * 4,
            shown.w, shown.h, 32, faceLayer->pitch, TextureFormat);
        if (kept) {
          bakedOrigin = {shown.x, shown.y};
          bakedCover.visible = {0, 0, shown.w, shown.h};
          for (Piece& piece : bakedCover.pieces) {
            piece.rect.x -= shown.x;
            piece.rect.y -= shown.y;
          }
        } else {
          kept = faceLayer;
        }
      }
      // The shadow's layer is in the face's now: gone before the texture is made, so that a large picture
      // with a shadow never holds three copies of itself at once.
      if (shadowLayer) SDL_FreeSurface(shadowLayer);
      SDL_Surface* folded = FoldRows(kept, bakedRows);
      texture = SDL_CreateTextureFromSurface(renderer, folded ? folded : kept);
      if (folded) SDL_FreeSurface(folded);
      if (kept != faceLayer) SDL_FreeSurface(kept);
      if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(faceLayer);
      return texture != nullptr;
    });
    return texture;
  }

  // `s` with every run of one row longer than two bands held as one band (RowSpan), and in `rows` where its
  // rows are drawn; none when no run is that long (or memory ran out: `s` is then held whole).
  static SDL_Surface* FoldRows(const SDL_Surface* s, std::vector<RowSpan>& rows) {
    rows.clear();
    const auto row = [s](int y) {
      return static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    };
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(s->w);
    int held = 0, literal = 0;  // rows the folded texture holds; where the rows held as they are began
    auto hold = [&](int y, int h, int period) {
      rows.push_back({y, h, held, period});
      held += period;
    };
    for (int y = 0; y < s->h;) {
      int end = y + 1;
      while (end < s->h && std::memcmp(row(end), row(y), rowBytes) == 0) ++end;
      if (end - y > 2 * BandRows) {
        if (y > literal) hold(literal, y - literal, y - literal);
        hold(y, end - y, BandRows);
        literal = end;
      }
      y = end;
    }
    if (rows.empty()) return nullptr;
    if (s->h > literal) hold(literal, s->h - literal, s->h - literal);
    SDL_Surface* folded = SDL_CreateRGBSurfaceWithFormat(0, s->w, held, 32, TextureFormat);
    if (!folded) {
      rows.clear();
      return nullptr;
    }
    for (const RowSpan& span : rows) {
      for (int i = 0; i < span.period; ++i) {
        std::memcpy(
            static_cast<Uint8*>(folded->pixels) + static_cast<std::ptrdiff_t>(span.srcY + i) * folded->pitch,
            row(span.y + i), rowBytes);
      }
    }
    return folded;
  }

  // Whether the picture `d` is drawn from is being read on a thread of its own, started here when it is a
  // whole file neither read nor uploaded yet (nor drawn from a composite of it already).
  bool PictureOnItsWay(const PreparedDraw& d) {
    const std::shared_ptr<TexturePage> page = d.page.lock();
    if (!page || page->Region() || page->IsLoaded()) return false;
    if (auto it = textures.find(page->Id());
        it != textures.end() && it->second.texture && it->second.version == page->Version())
      return false;
    if (page->Version() != 0 && HasCompositeOf(*page)) return false;
    for (const auto& a : ahead)
      if (a->id == page->Id()) return !a->done.load(std::memory_order_acquire);
    return StartAheadPrepared(page);
  }

  // StartAhead for what was asked to be prepared, when the picture is large: a small one is decoded in less
  // time than a frame would wait to take it in.
  bool StartAheadPrepared(const std::shared_ptr<TexturePage>& page) {
    if (!StartAhead(page, LargeTextureBytes)) return false;
    for (const auto& a : ahead)
      if (a->id == page->Id()) a->forPrepared = true;
    return true;
  }

  // Makes `d` ready the way its first draw would: its composite baked where it is drawn from one, else its
  // picture uploaded; both kept until drawn.
  void PrepareDraw(PreparedDraw& d) {
    std::shared_ptr<TexturePage> page = d.page.lock();
    if (!page) return;
    d.mesh.texture = page.get();
    const ClipRect within = Bounded(d.clip);
    Matrix2D offset;
    offset.tx = d.shadow.offset.x;
    offset.ty = d.shadow.offset.y;
    const Placement face = within.Empty() ? Placement::Outside : Locate(d.mesh, d.toScreen, within);
    const Placement drop =
        d.hasShadow && !within.Empty() ? Locate(d.mesh, d.toScreen * offset, within) : Placement::Outside;
    const bool shows = face != Placement::Outside || drop != Placement::Outside;
    if (shows && face != Placement::Broken && drop != Placement::Broken) {
      const bool far = face == Placement::Far || drop == Placement::Far;
      const bool baked = !far && bake && software && d.toScreen.IsAxisAligned() && IsQuadList(d.mesh) &&
                         DrawBaked(d.mesh, d.toScreen, d.hasShadow ? &d.shadow : nullptr, true);
      if (!baked) {
        if (TextureEntry* e = Texture(page.get())) e->prepared = true;
      }
    }
    d.mesh.texture = nullptr;
    EndPending();
  }

  void DrawQuads(const Mesh& m, const Matrix2D& s, TextureEntry* tex, const Color* override, bool keepAlpha,
                 bool far) {
    if (!far && DrawComposite(m, s, tex, override, keepAlpha)) return;
    for (std::size_t q = 0; q < m.vertices.size() / 4; ++q) {
      const MeshVertex* v = &m.vertices[q * 4];
      const Color c = override ? Shade(*override, v[0].color, keepAlpha) : v[0].color;
      if (c.a <= 0) continue;
      const Vector2 p0 = s.Apply(v[0].position);  // bottom-left in local space
      const Vector2 p2 = s.Apply(v[2].position);  // top-right
      // Each edge goes to the nearest whole pixel on its own, so quads that share an edge (the parts of a
      // sliced image) meet exactly: SDL cuts a fractional rectangle to whole pixels by truncating position
      // and size apart, which leaves a row or column uncovered between neighbours at half-pixel edges.
      const float x0 = std::round(std::min(p0.x, p2.x)), x1 = std::round(std::max(p0.x, p2.x));
      const float y0 = std::round(std::min(p0.y, p2.y)), y1 = std::round(std::max(p0.y, p2.y));
      SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
      if (dst.w <= 0 || dst.h <= 0) continue;
      if (far && !tex) {
        // A fill cut to the clip is the very same fill.
        const float cx0 = std::max(dst.x, currentClip.x0), cy0 = std::max(dst.y, currentClip.y0);
        const float cx1 = std::min(dst.x + dst.w, currentClip.x1),
                    cy1 = std::min(dst.y + dst.h, currentClip.y1);
        if (cx1 <= cx0 || cy1 <= cy0) continue;
        dst = {std::floor(cx0), std::floor(cy0), std::ceil(cx1) - std::floor(cx0),
               std::ceil(cy1) - std::floor(cy0)};
      }
      if (!tex) {
        // An opaque colour covers what is under it: filled without blending, much faster in software.
        SDL_SetRenderDrawBlendMode(renderer, ToByte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        ++stats.copies;
        if (SDL_Rect whole; ToByte(c.a) == 255 && Whole(dst, whole)) {
          Hold(Clipped(whole), {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255}, true);
          continue;
        }
        Uncover(Reached(dst));
        SDL_RenderFillRectF(renderer, &dst);
        Tally(dst.w, dst.h, ToByte(c.a) == 255, Color::White());
        continue;
      }
      const float u0 = std::min(v[0].uv.x, v[2].uv.x), u1 = std::max(v[0].uv.x, v[2].uv.x);
      const float t0 = std::min(v[0].uv.y, v[2].uv.y), t1 = std::max(v[0].uv.y, v[2].uv.y);
      SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(t0)),
                   static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(t1 - t0))};
      if (src.w <= 0 || src.h <= 0) continue;
      // Within half a pixel of the texture's own size: draw it unscaled on whole pixels, crisp and cheap.
      if (std::abs(dst.w - static_cast<float>(src.w)) < 0.5f &&
          std::abs(dst.h - static_cast<float>(src.h)) < 0.5f) {
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
      }
      SDL_SetTextureColorMod(tex->texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
      SDL_SetTextureAlphaMod(tex->texture, ToByte(c.a));
      const bool plain = ToByte(c.r) == 255 && ToByte(c.g) == 255 && ToByte(c.b) == 255 && ToByte(c.a) == 255;
      // Mirrored by a negative scale: the texture's order along an axis runs against the screen's.
      const bool flipX = (p2.x - p0.x) * (v[2].uv.x - v[0].uv.x) < 0;
      const bool flipY = (p2.y - p0.y) * (v[2].uv.y - v[0].uv.y) < 0;
      if (far && BeyondReach(dst, currentClip)) {
        if (!CutToReach(dst, src, flipX, flipY, currentClip)) continue;
        // A source pixel stretched over more than the reach cannot be cut in whole pixels: drawn pixel by
        // pixel instead, each the flat colour it is at such a size.
        if (BeyondReach(dst, currentClip, 2 * Reach)) {
          DrawCoarse(dst, src, flipX, flipY, tex, c);
          continue;
        }
      }
      if (!far && bake && plain && src.x == 0 && src.y == 0 && src.w == tex->width && src.h == tex->height &&
          dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h) && (p2.x - p0.x) > 0 &&
          (p2.y - p0.y) < 0 && (v[2].uv.x - v[0].uv.x) > 0 && (v[2].uv.y - v[0].uv.y) < 0) {
        CopyWhole(tex->texture, {static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h}, tex->opaque,
                  tex->cover);
        continue;
      }
      SetBlend(tex->texture, tex->opaque && ToByte(c.a) == 255);
      if (flipX || flipY) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        Uncover(Reached(dst));
        SDL_RenderCopyExF(renderer, tex->texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
      } else {
        Touch(dst, tex->opaque && ToByte(c.a) == 255, src.w, src.h);
        SDL_RenderCopyF(renderer, tex->texture, &src, &dst);
      }
      Tally(dst.w, dst.h, tex->opaque && ToByte(c.a) == 255, c);
      ++stats.copies;
    }
  }

  // A copy of `src` to `dst` tinted `c`, whose source pixels are so large on screen that whole ones cannot be
  // cut off to bring it within the reach (see Spans).
  void DrawCoarse(const SDL_FRect& dst, const SDL_Rect& src, bool flipX, bool flipY, TextureEntry* tex,
                  const Color& c) {
    SDL_SetTextureColorMod(tex->texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(tex->texture, ToByte(c.a));
    SetBlend(tex->texture, tex->opaque && ToByte(c.a) == 255);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    for (const Span& x : Spans(dst.x, dst.w, src.x, src.w, flipX, currentClip.x0, currentClip.x1)) {
      for (const Span& y : Spans(dst.y, dst.h, src.y, src.h, flipY, currentClip.y0, currentClip.y1)) {
        const SDL_Rect part{x.source, y.source, x.length, y.length};
        const SDL_FRect to{x.pos, y.pos, x.size, y.size};
        Uncover(clipPixels);
        SDL_RenderCopyExF(renderer, tex->texture, &part, &to, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        Tally(to.w, to.h, tex->opaque && ToByte(c.a) == 255, c);
        ++stats.copies;
      }
    }
  }

  // Adds the part of a triangle within the clip to `vertices` and `indices`, as a fan.
  void AddClipped(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const std::vector<SDL_Vertex> poly = ClipTriangle(a, b, c, currentClip);
    if (poly.size() < 3) return;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), poly.begin(), poly.end());
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
      indices.insert(indices.end(), {base, base + i, base + i + 1});
  }

  void FlushGeometry(TextureEntry* tex) {
    if (indices.empty()) return;
    Uncover(clipPixels);
    SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++stats.geometry;
  }

  void DrawTriangles(const Mesh& m, const Matrix2D& s, TextureEntry* tex, const Color* override,
                     bool keepAlpha, bool far) {
    vertices.resize(m.vertices.size());
    const float iw = tex ? 1.0f / static_cast<float>(tex->width) : 0;
    const float ih = tex ? 1.0f / static_cast<float>(tex->height) : 0;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
      const MeshVertex& v = m.vertices[i];
      const Vector2 p = s.Apply(v.position);
      const Color c = override ? Shade(*override, v.color, keepAlpha) : v.color;
      vertices[i].position = {p.x, p.y};
      vertices[i].color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
      vertices[i].tex_coord = {v.uv.x * iw, v.uv.y * ih};
    }
    if (far) {
      // Only what lies in the clip goes to SDL, cut with its texture coordinates and colours.
      std::vector<SDL_Vertex> whole;
      whole.swap(vertices);
      vertices.clear();
      indices.clear();
      for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (m.indices[i] >= whole.size() || m.indices[i + 1] >= whole.size() ||
            m.indices[i + 2] >= whole.size())
          continue;
        AddClipped(whole[m.indices[i]], whole[m.indices[i + 1]], whole[m.indices[i + 2]]);
      }
    } else {
      indices.assign(m.indices.begin(), m.indices.end());
    }
    if (tex) {
      SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex->texture, 255);
      SetBlend(tex->texture, false);  // triangle edges and vertex alpha need blending
    } else {
      // Without a texture SDL blends by the draw blend mode, which an opaque fill before may have left off.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    if (far) {
      FlushGeometry(tex);
      return;
    }
    Uncover(clipPixels);
    SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++stats.geometry;
  }

  void DrawMesh(const Mesh& m, const Matrix2D& s, const Color* override, bool keepAlpha, bool far) {
    TextureEntry* tex = nullptr;
    if (m.texture) {
      tex = Texture(m.texture);
      if (!tex) return;  // an unreadable picture draws nothing (its load already logged)
    }
    if (s.IsAxisAligned() && IsQuadList(m)) {
      DrawQuads(m, s, tex, override, keepAlpha, far);
    } else {
      DrawTriangles(m, s, tex, override, keepAlpha, far);
    }
  }
};

Renderer::Renderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>()) {
  _impl->renderer = renderer;
  SDL_RendererInfo info;
  _impl->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (SDL_GetRendererOutputSize(renderer, &_impl->outputWidth, &_impl->outputHeight) != 0) {
    _impl->outputWidth = _impl->outputHeight = 0;
  }
}

Renderer::~Renderer() {
  ClearTextures();
}

void Renderer::ClearTextures() {
  _impl->FinishAheads(true);
  _impl->DropCuts();
  for (auto& [id, e] : _impl->textures) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  _impl->textures.clear();
  for (auto& [key, c] : _impl->composites) {
    if (c.texture) SDL_DestroyTexture(c.texture);
  }
  _impl->composites.clear();
}

SDL_Renderer* Renderer::Raw() const {
  return _impl->renderer;
}

void Renderer::Prepare(const std::shared_ptr<TexturePage>& page) {
  if (page) _impl->toPrepare.push_back(page);
}

void Renderer::DecodeAhead(const std::shared_ptr<TexturePage>& page) {
  if (!page) return;
  if (auto it = _impl->textures.find(page->Id());
      it != _impl->textures.end() && it->second.texture && it->second.version == page->Version())
    return;
  // A picture let go once its composites were baked (HasCompositeOf) is drawn from them.
  if (page->Version() != 0 && _impl->HasCompositeOf(*page)) return;
  if (!_impl->StartAhead(page)) Prepare(page);
}

void Renderer::AwaitWorkAhead(double maxMs) {
  const Impl& m = *_impl;
  auto running = [&m] {
    return std::any_of(m.ahead.begin(), m.ahead.end(),
                       [](const auto& a) { return !a->done.load(std::memory_order_acquire); }) ||
           std::any_of(m.cutting.begin(), m.cutting.end(),
                       [](const auto& c) { return !c->done.load(std::memory_order_acquire); });
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(maxMs);
  while (running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

int Renderer::DecodingAhead() const {
  return static_cast<int>(_impl->ahead.size());
}

bool Renderer::WorkOffPrepared(double budgetMs, const std::function<double()>& nowMs) {
  Impl& m = *_impl;
  const double start = nowMs();
  // What is made ahead has not been on screen: the pictures the work uploads or bakes from keep the age they
  // had (new ones count as unseen), so that a still screen does not keep them fresh as its own.
  std::unordered_map<std::uint64_t, std::uint64_t> seen;
  for (const auto& [id, e] : m.textures) seen.emplace(id, e.lastUsed);
  if (!m.cutting.empty()) m.TakeCuts();
  if (!m.ahead.empty()) m.FinishAheads(false);
  while (!m.toPrepare.empty() && nowMs() - start < budgetMs) {
    std::shared_ptr<TexturePage> page = m.toPrepare.front().lock();
    m.toPrepare.pop_front();
    if (!page) continue;
    // Taken in by a cut under way, or cut from here on a thread of its own with the others of its file.
    if (page->Region() && !page->IsLoaded() && (m.BeingCut(page->Id()) || m.StartCut(page))) continue;
    if (auto it = m.textures.find(page->Id());
        it != m.textures.end() && it->second.texture && it->second.version == page->Version()) {
      // Already uploaded (for a composite, say, that ages out unseen): kept from now until drawn.
      it->second.prepared = true;
      continue;
    }
    // A whole file read on a thread of its own straight into its texture, kept until drawn once taken in
    // (by the draw or bake that needs it, or a later call's), rather than in this frame.
    if (!page->Region() && !page->IsLoaded() && m.StartAheadPrepared(page)) continue;
    // Rectangles of one file waiting beside it are cut from the same decode, as within one frame.
    std::vector<std::shared_ptr<TexturePage>> siblings;
    if (page->Region()) {
      for (const auto& weak : m.toPrepare)
        if (auto other = weak.lock(); other && other->Region() && other->Path() == page->Path())
          siblings.push_back(other);
      for (const auto& other : siblings) m.pending.push_back(other.get());
    }
    m.pending.push_back(page.get());
    if (TextureEntry* e = m.Texture(page.get())) e->prepared = true;
    for (const auto& other : siblings) {
      if (!other->IsLoaded()) continue;
      if (TextureEntry* e = m.Texture(other.get())) e->prepared = true;
    }
    m.EndPending();
  }
  // The draws after the pictures: a composite is baked from its picture's texture, prepared or not.
  while (m.toPrepare.empty() && !m.drawsToPrepare.empty() && nowMs() - start < budgetMs) {
    // A draw whose picture is still being read on its thread is left to a later call, which finds it read
    // (a headless frame waits for the threads first) instead of waiting for it here.
    if (m.PictureOnItsWay(m.drawsToPrepare.front())) break;
    PreparedDraw draw = std::move(m.drawsToPrepare.front());
    m.drawsToPrepare.pop_front();
    m.PrepareDraw(draw);
  }
  const std::uint64_t unseen = m.Unseen();
  for (auto& [id, e] : m.textures) {
    if (e.lastUsed != m.frame) continue;
    const auto it = seen.find(id);
    e.lastUsed = it != seen.end() ? it->second : unseen;
  }
  // Once all is made, a large picture that only fed composites made ahead (a background layer drawn
  // stretched) is let go: the composites are drawn without it, and it would hold as much again.
  if (PreparedWaiting() == 0) {
    for (auto it = m.textures.begin(); it != m.textures.end();) {
      const TextureEntry& e = it->second;
      if (e.texture && e.lastUseComposed && e.lastUsed < m.lastDrawnFrame &&
          4LL * e.width * e.height >= LargeTextureBytes) {
        SDL_DestroyTexture(e.texture);
        it = m.textures.erase(it);
      } else {
        ++it;
      }
    }
  }
  m.CountBytes();
  // Still frames hold no more than drawn ones: the pictures that only fed composites go first.
  m.KeepWithinBudget(TextureBudget, AheadAllowance);
  return PreparedWaiting() > 0;
}

void Renderer::PrepareDraw(const Mesh& mesh, const Matrix2D& toScreen, const ClipRect& clip,
                           const MeshShadow* shadow) {
  if (!mesh.texture || mesh.vertices.empty()) return;
  PreparedDraw draw;
  // A page held by no shared pointer cannot be told gone later: it is not prepared.
  draw.page = mesh.texture->weak_from_this();
  if (draw.page.expired()) return;
  draw.mesh.vertices = mesh.vertices;
  draw.mesh.indices = mesh.indices;
  draw.toScreen = toScreen;
  draw.clip = clip;
  draw.hasShadow = shadow != nullptr;
  if (shadow) draw.shadow = *shadow;
  _impl->drawsToPrepare.push_back(std::move(draw));
}

int Renderer::PreparedWaiting() const {
  int n = 0;
  for (const auto& weak : _impl->toPrepare) n += weak.expired() ? 0 : 1;
  for (const PreparedDraw& draw : _impl->drawsToPrepare) n += draw.page.expired() ? 0 : 1;
  for (const auto& job : _impl->cutting) {
    for (const auto& page : job->pages) n += page.expired() ? 0 : 1;
  }
  for (const auto& a : _impl->ahead) n += a->forPrepared && !a->page.expired() ? 1 : 0;
  return n;
}

bool Renderer::WantsAnotherFrame() const {
  return _impl->composeNext;
}

const RenderStats& Renderer::Stats() const {
  return _impl->stats;
}

void Renderer::SkipFrame() {
  Impl& m = *_impl;
  ++m.frame;
  if (!m.ahead.empty()) m.FinishAheads(false);
  // What the screen shows was drawn in the last frame drawn: it stays as fresh as if drawn again, so that the
  // first frame after a still while is not the one that decodes and composes the whole screen again.
  for (auto& [id, e] : m.textures) {
    if (e.lastUsed == m.lastDrawnFrame) e.lastUsed = m.frame;
  }
  for (auto& [key, c] : m.composites) {
    // A composite made ahead has never been on screen.
    if (!c.prepared && c.lastUsed == m.lastDrawnFrame) c.lastUsed = m.frame;
  }
  m.lastDrawnFrame = m.frame;
  m.DropOrphans();
  if (m.frame % 60 == 0) m.Evict();
  m.CountBytes();
}

void Renderer::WillDraw(const Mesh& mesh) {
  TexturePage* page = mesh.texture;
  if (!page || !page->Region() || page->IsLoaded()) return;
  if (auto it = _impl->textures.find(page->Id()); it != _impl->textures.end() && it->second.texture) return;
  _impl->pending.push_back(page);
}

void Renderer::BeginFrame() {
  Impl& m = *_impl;
  ++m.frame;
  m.stats.meshes = m.stats.copies = m.stats.geometry = 0;
  m.stats.opaquePixels = m.stats.blendedPixels = m.stats.modulatedPixels = 0;
  m.bake = BakeInComposites;
  m.composeNext = false;
  if (SDL_GetRendererOutputSize(m.renderer, &m.outputWidth, &m.outputHeight) != 0) {
    m.outputWidth = m.outputHeight = 0;
  }
  m.ClearClip();
  m.held.clear();
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
  const SDL_Color bar{ToByte(BarColor.r), ToByte(BarColor.g), ToByte(BarColor.b), 255};
  const SDL_Color background{ToByte(BackgroundColor.r), ToByte(BackgroundColor.g), ToByte(BackgroundColor.b),
                             255};
  const PixelRect v = Screen::Viewport();
  const SDL_FRect viewport{v.x, v.y, v.width, v.height};
  // The clear and the viewport's colour are held back (usually the background covers both).
  SDL_Rect whole;
  const bool known = m.outputWidth > 0 && m.outputHeight > 0;
  if (known) m.Hold(m.clipPixels, bar, false);
  if (known && Impl::Whole(viewport, whole)) {
    m.Hold(m.Clipped(whole), background, false);
  } else {
    m.DrawHeld(nullptr);
    if (!known) {
      SDL_SetRenderDrawColor(m.renderer, bar.r, bar.g, bar.b, 255);
      SDL_RenderClear(m.renderer);
    }
    SDL_SetRenderDrawColor(m.renderer, background.r, background.g, background.b, 255);
    SDL_RenderFillRectF(m.renderer, &viewport);
  }
  SDL_SetRenderDrawColor(m.renderer, background.r, background.g, background.b, 255);
}

void Renderer::DrawMesh(const Mesh& mesh, const Matrix2D& toScreen, const ClipRect& clip,
                        const MeshShadow* shadow) {
  Impl& m = *_impl;
  ++m.stats.meshes;
  const ClipRect within = m.Bounded(clip);
  if (within.Empty()) return;
  m.SetClip(within);
  Matrix2D offset;
  if (shadow) {
    offset.tx = shadow->offset.x;
    offset.ty = shadow->offset.y;
  }
  const Placement face = Locate(mesh, toScreen, m.currentClip);
  const Placement drop = shadow ? Locate(mesh, toScreen * offset, m.currentClip) : Placement::Outside;
  if (face == Placement::Broken || drop == Placement::Broken) {
    if (!m.toldBroken) Log::Error("A picture placed at a coordinate that is not a number is left out");
    m.toldBroken = true;
    return;
  }
  const bool far = face == Placement::Far || drop == Placement::Far;
  if (!far && BakeInComposites && m.software && mesh.texture && toScreen.IsAxisAligned() &&
      Impl::IsQuadList(mesh)) {
    if (m.DrawBaked(mesh, toScreen, shadow)) return;
  }
  if (shadow && drop != Placement::Outside) {
    m.DrawMesh(mesh, toScreen * offset, &shadow->color, shadow->useGraphicAlpha, drop == Placement::Far);
  }
  if (face != Placement::Outside) m.DrawMesh(mesh, toScreen, nullptr, true, face == Placement::Far);
}

void Renderer::EndFrame() {
  Impl& m = *_impl;
  m.lastDrawnFrame = m.frame;
  m.DrawHeld(nullptr);
  m.ClearClip();
  m.EndPending();
  if (!m.ahead.empty()) m.FinishAheads(false);
  m.AgeUnshownPrepared();
  m.DropOrphans();
  if (m.frame % 60 == 0) m.Evict();
  m.CountBytes();
  m.KeepWithinBudget(TextureBudget, AheadAllowance);
}

}  // namespace engine
