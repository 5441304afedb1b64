#include "engine/gfx/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/Log.h"

namespace engine {

TexturePage::~TexturePage() {
  if (_surface) SDL_FreeSurface(_surface);
}

SDL_Surface* TexturePage::Surface() {
  if (_loaded) return _surface;
  _loaded = true;
  SDL_Surface* raw = IMG_Load(_path.c_str());
  if (!raw) {
    Log::Error("Picture " + _path + " could not be read: " + IMG_GetError());
    return nullptr;
  }
  _surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ++_version;
  return _surface;
}

void TexturePage::SetSurface(SDL_Surface* surface) {
  if (_surface) SDL_FreeSurface(_surface);
  _surface = surface;
  _loaded = true;
  ++_version;
}

}  // namespace engine
