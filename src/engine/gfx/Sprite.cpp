#include "engine/gfx/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

#include "engine/sys/Log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> decodes{0};

// The last whole file decoded for region pages, as decoded (an atlas file is 12 to 16 MB so): one at a time,
// and only until the frame ends. Region pages are decoded file by file (the renderer sorts them), so one is
// enough for every picture of a frame to share its file's decode.
struct DecodedFile {
  std::string path;
  SDL_Surface* surface = nullptr;
  bool failed = false;
};

DecodedFile& Held() {
  static DecodedFile held;
  return held;
}

void Forget(DecodedFile& file) {
  if (file.surface) SDL_FreeSurface(file.surface);
  file = DecodedFile{};
}

// The whole file at `path`, decoded once while it is the one held; null (said once) when it does not read.
SDL_Surface* WholeFile(const std::string& path) {
  DecodedFile& held = Held();
  if (held.path == path && (held.surface || held.failed)) return held.surface;
  Forget(held);
  held.path = path;
  held.surface = IMG_Load(path.c_str());
  if (!held.surface) {
    held.failed = true;
    Log::Error("Picture " + path + " could not be read: " + IMG_GetError());
    return nullptr;
  }
  ++decodes;
  return held.surface;
}
}  // namespace

void TexturePage::ReleaseDecodedFiles() {
  Forget(Held());
}

std::size_t TexturePage::DecodedFileBytes() {
  const SDL_Surface* s = Held().surface;
  return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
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
  _loaded = true;
  _surface = Decode();
  _fromFile = _surface != nullptr;
  // The first pixels a page has are news to renderers; reading the same file again after ReleasePixels
  // brings back the same pixels, and caches made from them stay good.
  if (_surface && _version == 0) _version = 1;
  return _surface;
}

// A whole file as it decodes (the renderer converts it as it uploads it, with no copy in between); a
// rectangle of a file cut out in the layout textures use.
SDL_Surface* TexturePage::Decode() {
  if (!_hasRegion) {
    SDL_Surface* raw = IMG_Load(_path.c_str());
    if (!raw) {
      Log::Error("Picture " + _path + " could not be read: " + IMG_GetError());
      return nullptr;
    }
    ++decodes;
    return raw;
  }
  SDL_Surface* file = WholeFile(_path);
  if (!file) return nullptr;
  const RectInt& r = _region;
  if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > file->w ||
      r.y + r.height > file->h) {
    Log::Error("Picture " + _path + " has no rectangle " + std::to_string(r.x) + "," + std::to_string(r.y) +
               " " + std::to_string(r.width) + "x" + std::to_string(r.height) + " (it is " +
               std::to_string(file->w) + "x" + std::to_string(file->h) + ")");
    return nullptr;
  }
  SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!cut) return nullptr;
  // Copied as they are, alpha included (opaque where the file has none), as converting the whole file would.
  SDL_SetSurfaceBlendMode(file, SDL_BLENDMODE_NONE);
  SDL_Rect from{r.x, r.y, r.width, r.height};
  if (SDL_BlitSurface(file, &from, cut, nullptr) != 0) {
    Log::Error("Picture " + _path + " could not be cut: " + SDL_GetError());
    SDL_FreeSurface(cut);
    return nullptr;
  }
  return cut;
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
