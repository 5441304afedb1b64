#include "engine/gfx/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/sys/Log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> decodes{0};
std::atomic<std::uint64_t> arrivals{0};

TexturePage::FileComing& Coming() {
  static TexturePage::FileComing coming;
  return coming;
}
}  // namespace

void TexturePage::SetFileComing(FileComing coming) {
  Coming() = std::move(coming);
}

void TexturePage::NoteFileArrived() {
  ++arrivals;
}

std::uint64_t TexturePage::FilesArrived() {
  return arrivals.load();
}

std::uint64_t TexturePage::DecodeCount() {
  return decodes.load();
}

std::uint64_t TexturePage::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

TexturePage::~TexturePage() {
  if (_surface) SDL_FreeSurface(_surface);
}

SDL_Surface* TexturePage::Surface() {
  if (_loaded) return _surface;
  // Not here yet: nothing to draw now, and no error; read when drawn after it came.
  if (Coming() && Coming()(_path)) return nullptr;
  _loaded = true;
  SDL_Surface* raw = IMG_Load(_path.c_str());
  if (!raw) {
    Log::Error("Picture " + _path + " could not be read: " + IMG_GetError());
    return nullptr;
  }
  ++decodes;
  // Straight to the layout textures use, so that the upload copies without converting.
  _surface = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                 ? raw
                 : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  if (_surface != raw) SDL_FreeSurface(raw);
  _fromFile = _surface != nullptr;
  ++_version;
  return _surface;
}

void TexturePage::ReleasePixels() {
  if (!_fromFile || !_surface) return;
  SDL_FreeSurface(_surface);
  _surface = nullptr;
  _loaded = false;
}

void TexturePage::SetSurface(SDL_Surface* surface) {
  if (_surface) SDL_FreeSurface(_surface);
  _surface = surface;
  _loaded = true;
  _fromFile = false;
  ++_version;
}

std::shared_ptr<TexturePage> TexturePage::FromPixels(std::string name, int width, int height,
                                                     const std::vector<std::uint32_t>& rgba) {
  auto page = std::make_shared<TexturePage>(std::move(name));
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Log::Error("Picture " + page->Path() + " has fewer pixels than its size needs");
    page->SetSurface(nullptr);
    return page;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    page->SetSurface(nullptr);
    return page;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p =
          rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      row[x * 4 + 0] = static_cast<Uint8>(p >> 24);
      row[x * 4 + 1] = static_cast<Uint8>(p >> 16);
      row[x * 4 + 2] = static_cast<Uint8>(p >> 8);
      row[x * 4 + 3] = static_cast<Uint8>(p);
    }
  }
  page->SetSurface(surface);
  return page;
}

}  // namespace engine
