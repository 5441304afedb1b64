#include "engine/gfx/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/sys/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

// Textures not drawn for this many frames are let go (pages of destroyed texts and unused atlases).
constexpr std::uint64_t EvictAfterFrames = 600;

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int version = -1;
  int width = 0;
  int height = 0;
  std::uint64_t lastUsed = 0;
};

struct ClipRect {
  float x0, y0, x1, y1;  // window pixels
  [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
  [[nodiscard]] ClipRect Intersect(const ClipRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// A shadow takes the shape's coverage and, when asked, its alpha, with a colour of its own.
Color Shade(const Color& shadow, const Color& vertex, bool useVertexAlpha) {
  return {shadow.r, shadow.g, shadow.b, useVertexAlpha ? shadow.a * vertex.a : shadow.a};
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* renderer = nullptr;
  std::unordered_map<std::uint64_t, TextureEntry> textures;
  std::uint64_t frame = 0;
  RenderStats stats;
  Mesh mesh;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  ClipRect currentClip{0, 0, 0, 0};
  bool clipSet = false;

  TextureEntry* Texture(TexturePage* page) {
    if (!page) return nullptr;
    SDL_Surface* surface = page->Surface();
    if (!surface) return nullptr;
    TextureEntry& e = textures[page->Id()];
    e.lastUsed = frame;
    if (e.texture && e.version == page->Version()) return &e;
    if (e.texture && (e.width != surface->w || e.height != surface->h)) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
    if (e.texture) {
      SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_UpdateTexture(e.texture, nullptr, rgba->pixels, rgba->pitch);
      if (rgba != surface) SDL_FreeSurface(rgba);
    } else {
      e.texture = SDL_CreateTextureFromSurface(renderer, surface);
      if (!e.texture) {
        Log::Error("Picture " + page->Path() + " could not be uploaded: " + SDL_GetError());
        textures.erase(page->Id());
        return nullptr;
      }
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    e.version = page->Version();
    e.width = surface->w;
    e.height = surface->h;
    ++stats.textureUploads;
    return &e;
  }

  void Evict() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > EvictAfterFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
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
    const SDL_Rect r{x0, y0, static_cast<int>(std::lround(clip.x1)) - x0, static_cast<int>(std::lround(clip.y1)) - y0};
    SDL_RenderSetClipRect(renderer, &r);
  }

  // Quads made by Mesh::AddQuad, each of one colour, under a transform without rotation can be drawn as plain
  // rectangle copies, which the software renderer does much faster than triangles.
  static bool IsQuadList(const Mesh& m) {
    if (m.indices.size() % 6 != 0 || m.vertices.size() * 6 != m.indices.size() * 4) return false;
    for (std::size_t q = 0; q < m.vertices.size() / 4; ++q) {
      const std::uint32_t b = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t* i = &m.indices[q * 6];
      if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
      const MeshVertex* v = &m.vertices[b];
      if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
      if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
          v[1].position.y != v[2].position.y || v[0].position.y != v[3].position.y) {
        return false;
      }
    }
    return true;
  }

  void DrawQuads(const Mesh& m, const Matrix2D& s, TextureEntry* tex, const Color* override, bool keepAlpha) {
    for (std::size_t q = 0; q < m.vertices.size() / 4; ++q) {
      const MeshVertex* v = &m.vertices[q * 4];
      const Color c = override ? Shade(*override, v[0].color, keepAlpha) : v[0].color;
      if (c.a <= 0) continue;
      const Vector2 p0 = s.Apply(v[0].position);  // bottom-left in local space
      const Vector2 p2 = s.Apply(v[2].position);  // top-right
      SDL_FRect dst{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x), std::abs(p2.y - p0.y)};
      if (dst.w <= 0 || dst.h <= 0) continue;
      if (!tex) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(renderer, &dst);
        ++stats.copies;
        continue;
      }
      const float u0 = std::min(v[0].uv.x, v[2].uv.x), u1 = std::max(v[0].uv.x, v[2].uv.x);
      const float t0 = std::min(v[0].uv.y, v[2].uv.y), t1 = std::max(v[0].uv.y, v[2].uv.y);
      SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(t0)),
                   static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(t1 - t0))};
      if (src.w <= 0 || src.h <= 0) continue;
      // Within half a pixel of the texture's own size: draw it unscaled on whole pixels, crisp and cheap.
      if (std::abs(dst.w - static_cast<float>(src.w)) < 0.5f && std::abs(dst.h - static_cast<float>(src.h)) < 0.5f) {
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
      }
      SDL_SetTextureColorMod(tex->texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
      SDL_SetTextureAlphaMod(tex->texture, ToByte(c.a));
      // Mirrored by a negative scale: the texture's order along an axis runs against the screen's.
      const bool flipX = (p2.x - p0.x) * (v[2].uv.x - v[0].uv.x) < 0;
      const bool flipY = (p2.y - p0.y) * (v[2].uv.y - v[0].uv.y) < 0;
      if (flipX || flipY) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, tex->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      } else {
        SDL_RenderCopyF(renderer, tex->texture, &src, &dst);
      }
      ++stats.copies;
    }
  }

  void DrawTriangles(const Mesh& m, const Matrix2D& s, TextureEntry* tex, const Color* override, bool keepAlpha) {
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
    indices.assign(m.indices.begin(), m.indices.end());
    if (tex) {
      SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex->texture, 255);
    }
    SDL_RenderGeometry(renderer, tex ? tex->texture : nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++stats.geometry;
  }

  void DrawMesh(const Mesh& m, const Matrix2D& s, const Color* override, bool keepAlpha) {
    TextureEntry* tex = nullptr;
    if (m.texture) {
      tex = Texture(m.texture);
      if (!tex) return;  // an unreadable picture draws nothing (its load already logged)
    }
    if (s.IsAxisAligned() && IsQuadList(m)) {
      DrawQuads(m, s, tex, override, keepAlpha);
    } else {
      DrawTriangles(m, s, tex, override, keepAlpha);
    }
  }

  void DrawObject(SceneObject& object, const Matrix2D& canvasToScreen, const ClipRect& clip) {
    const Matrix2D s = canvasToScreen * object.Transform().WorldMatrix();
    const float ppu = std::sqrt(std::abs(s.a * s.d - s.b * s.c));
    const Shadow* shadow = nullptr;
    for (const auto& c : object.Components()) {
      if (auto* sh = dynamic_cast<const Shadow*>(c.get()); sh && sh->Enabled() && !sh->IsDestroyed()) {
        shadow = sh;
        break;
      }
    }
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
      auto* g = dynamic_cast<Graphic*>(object.Components()[i].get());
      if (!g || !g->Enabled() || g->IsDestroyed()) continue;
      mesh.Clear();
      g->PopulateMesh(mesh, DrawInfo{ppu});
      if (mesh.Empty()) continue;
      SetClip(clip);
      ++stats.meshes;
      if (shadow) {
        Matrix2D offset;
        offset.tx = shadow->EffectDistance.x;
        offset.ty = shadow->EffectDistance.y;
        DrawMesh(mesh, s * offset, &shadow->EffectColor, shadow->UseGraphicAlpha);
      }
      DrawMesh(mesh, s, nullptr, true);
    }
  }

  void DrawTree(SceneObject& object, const Matrix2D& canvasToScreen, ClipRect clip, bool isCanvasRoot) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (!isCanvasRoot) {
      if (const Canvas* c = object.GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting) return;
    }
    DrawObject(object, canvasToScreen, clip);
    if (object.ChildCount() == 0) return;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
      clip = clip.Intersect(ScreenBounds(object, canvasToScreen));
      if (clip.Empty()) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawTree(*object.Child(i), canvasToScreen, clip, false);
  }

  static ClipRect ScreenBounds(const SceneObject& object, const Matrix2D& canvasToScreen) {
    const Rect r = object.Transform().WorldRect();
    const Vector2 a = canvasToScreen.Apply({r.x, r.y});
    const Vector2 b = canvasToScreen.Apply({r.XMax(), r.YMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

Renderer::Renderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>()) { _impl->renderer = renderer; }

Renderer::~Renderer() { ClearTextures(); }

void Renderer::ClearTextures() {
  for (auto& [id, e] : _impl->textures) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  _impl->textures.clear();
}

SDL_Renderer* Renderer::Raw() const { return _impl->renderer; }

const RenderStats& Renderer::Stats() const { return _impl->stats; }

void Renderer::DrawFrame() {
  Impl& m = *_impl;
  ++m.frame;
  m.stats.meshes = m.stats.copies = m.stats.geometry = 0;
  SDL_RenderSetClipRect(m.renderer, nullptr);
  m.clipSet = false;
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.renderer, ToByte(BarColor.r), ToByte(BarColor.g), ToByte(BarColor.b), 255);
  SDL_RenderClear(m.renderer);
  const PixelRect v = Screen::Viewport();
  const SDL_FRect viewport{v.x, v.y, v.width, v.height};
  SDL_SetRenderDrawColor(m.renderer, ToByte(BackgroundColor.r), ToByte(BackgroundColor.g), ToByte(BackgroundColor.b),
                         255);
  SDL_RenderFillRectF(m.renderer, &viewport);
  for (Canvas* canvas : Canvas::SortedCanvases()) DrawCanvas(*canvas);
  SDL_RenderSetClipRect(m.renderer, nullptr);
  m.clipSet = false;
  if (m.frame % 60 == 0) m.Evict();
}

void Renderer::DrawCanvas(Canvas& canvas) {
  Impl& m = *_impl;
  const PixelRect v = Screen::Viewport();
  const float f = canvas.ScaleFactor();
  // Canvas space (y up, origin bottom-left) to window pixels (y down, origin top-left of the window).
  const Matrix2D canvasToScreen{f, 0, 0, -f, v.x, v.y + v.height};
  ClipRect clip{v.x, v.y, v.x + v.width, v.y + v.height};
  SceneObject& root = canvas.Owner();
  // A nested canvas that sorts on its own is still clipped by the masks above it.
  for (SceneObject* o = root.Parent(); o; o = o->Parent()) {
    if (const RectMask* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
      clip = clip.Intersect(Impl::ScreenBounds(*o, canvasToScreen));
    }
  }
  if (clip.Empty()) return;
  m.DrawTree(root, canvasToScreen, clip, true);
}

}  // namespace engine
