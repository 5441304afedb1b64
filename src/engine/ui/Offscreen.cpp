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

OffscreenTarget::~OffscreenTarget() {
  if (_renderer) {
    SDL_Renderer* r = _renderer->Raw();
    _canvases.reset();
    _renderer.reset();  // its textures go before the SDL renderer
    SDL_DestroyRenderer(r);
  }
  if (_surface) SDL_FreeSurface(_surface);
}

bool OffscreenTarget::Ok() const { return _surface && _renderer; }

void OffscreenTarget::Draw() {
  if (!Ok()) return;
  _canvases->DrawFrame();
  Flush();
}

void OffscreenTarget::Flush() {
  if (Ok()) SDL_RenderFlush(_renderer->Raw());
}

Pixel OffscreenTarget::At(int x, int y) {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return {};
  Flush();
  const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), _surface->format, &r, &g, &b, &a);
  return {r, g, b, a};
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
