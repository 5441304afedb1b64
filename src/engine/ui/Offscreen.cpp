/*
 * Renders canvases through SDL's software renderer into a 32-bit surface in memory and hands the
 * result back as pixels or PNG files. Construction stacks surface, SDL renderer, Renderer and
 * CanvasRenderer in that order, and destruction unwinds the stack. SDL may hold drawing commands
 * in a queue, so the methods that read the surface flush first.
 */
#include "engine/ui/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sys/Log.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : _width(width), _height(height) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!_surface) {
    Log::Error(std::string("No offscreen surface: ") + SDL_GetError());
    return;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(_surface);
  if (!r) {
    Log::Error(std::string("No software renderer: ") + SDL_GetError());
    return;
  }
  _renderer = std::make_unique<Renderer>(r);
  _canvases = std::make_unique<CanvasRenderer>(*_renderer);
}

// The raw renderer is fetched before its wrapper is reset, because SDL_DestroyRenderer still needs
// it afterwards. The surface goes last, since the software renderer draws into it.
OffscreenTarget::~OffscreenTarget() {
  if (_renderer) {
    SDL_Renderer* r = _renderer->Raw();
    _canvases.reset();
    _renderer.reset();  // its textures go before the SDL renderer
    SDL_DestroyRenderer(r);
  }
  if (_surface) SDL_FreeSurface(_surface);
}

// A renderer also implies the canvases, as the constructor makes them together; Draw relies on
// this when it uses _canvases without a check of its own.
bool OffscreenTarget::Ok() const {
  return _surface && _renderer;
}

void OffscreenTarget::Prepare(SceneObject& root) {
  if (_canvases) _canvases->Prepare(root);
}

bool OffscreenTarget::Draw(DrawWhen when) {
  if (!Ok()) return false;
  const bool drawn = _canvases->DrawFrame(when);
  if (drawn) Flush();
  return drawn;
}

void OffscreenTarget::Flush() {
  if (Ok()) SDL_RenderFlush(_renderer->Raw());
}

// A point outside the surface gives the default all-zero pixel, which looks the same as a fully
// transparent black one.
Pixel OffscreenTarget::At(int x, int y) {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return {};
  Flush();
  // Rows are pitch bytes apart, which can be more than width * 4. With a pitch of 48, pixel (3, 2)
  // starts at byte 2 * 48 + 3 * 4 = 108.
  const auto* row =
      static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + static_cast<std::ptrdiff_t>(x) * 4), _surface->format,
              &r, &g, &b, &a);
  return {r, g, b, a};
}

std::vector<Pixel> OffscreenTarget::ReadPixels() {
  std::vector<Pixel> pixels;
  if (!_surface) return pixels;
  Flush();
  pixels.reserve(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_surface->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * _surface->pitch);
    for (int x = 0; x < _width; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], _surface->format, &r, &g, &b, &a);
      pixels.push_back({r, g, b, a});
    }
  }
  return pixels;
}

bool OffscreenTarget::SavePixelsPng(const std::string& path, int width, int height,
                                    const std::vector<Pixel>& pixels) {
  // Only too few pixels are refused: a 4 x 2 picture needs 8, and entries past the eighth are
  // ignored.
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Log::Error("Could not write " + path + ": fewer pixels than its size needs");
    return false;
  }
  // RGBA32 means the bytes lie as r, g, b, a in memory on either endianness, so the loop can store
  // channels by byte index.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("Could not write " + path + ": " + SDL_GetError());
    return false;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) {
      const Pixel& p =
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      row[x * 4 + 0] = p.r;
      row[x * 4 + 1] = p.g;
      row[x * 4 + 2] = p.b;
      row[x * 4 + 3] = p.a;
    }
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Could not write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

bool OffscreenTarget::SavePng(const std::string& path) {
  if (!_surface) return false;
  Flush();
  if (IMG_SavePNG(_surface, path.c_str()) != 0) {
    Log::Error("Could not write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
