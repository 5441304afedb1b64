#include "engine/gfx/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/sys/Log.h"

#if FLAGQUIZ_LIBPNG
#include <png.h>

#include <csetjmp>
#endif

namespace engine {

namespace {
std::atomic<std::uint64_t> decodes{0};
std::atomic<std::uint64_t> arrivals{0};

TexturePage::FileComing& Coming() {
  static TexturePage::FileComing coming;
  return coming;
}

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

#if FLAGQUIZ_LIBPNG
// A PNG file read one row at a time into ARGB8888 (the bytes B, G, R, A), the layout every texture uses,
// giving the pixels SDL_image gives once converted: palettes and their transparency expanded, opaque where
// the file has no alpha. Files SDL_image reads some other way (a single transparent palette entry, which it
// turns into a colour key; a transparent RGB colour; grey; 16 bits; interlaced, which needs the whole
// picture at once) are left to it. libpng reports errors by a long jump, so every call into it is made from
// a function that holds nothing with a destructor.
class PngRows {
 public:
  explicit PngRows(const std::string& path) : _file(std::fopen(path.c_str(), "rb")) {}
  ~PngRows() {
    if (_png) png_destroy_read_struct(&_png, _info ? &_info : nullptr, nullptr);
    if (_file) std::fclose(_file);
  }
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // Reads the header and sets the conversion up; false when the file is not one read this way.
  bool Open() {
    if (!_file) return false;
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, _file) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngRows::OnError, &PngRows::OnWarning);
    if (!_png) return false;
    // Each chunk's CRC already guards the compressed bytes against damage; checking zlib's own sum of the
    // inflated pixels as well cost a fifth of the decode.
    png_set_option(_png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    _info = png_create_info_struct(_png);
    return _info && Start(_png, _info, _file, _width, _height);
  }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  // The next row, Width() pixels; false when the file breaks off (Error() says why).
  bool Next(void* row) { return ReadRow(_png, static_cast<png_bytep>(row)); }
  [[nodiscard]] const char* Error() const { return _error; }

 private:
  static void OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
    std::snprintf(self->_error, sizeof self->_error, "%s", message);
    png_longjmp(png, 1);
  }
  static void OnWarning(png_structp, png_const_charp) {}

  static bool Start(png_structp png, png_infop info, std::FILE* file, int& width, int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    if (depth > 8 || interlace != PNG_INTERLACE_NONE || w == 0 || h == 0 || w > 16384 || h > 16384)
      return false;
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) {
      if (transparency && OneKeyEntry(png, info)) return false;
      png_set_palette_to_rgb(png);
      if (transparency) {
        png_set_tRNS_to_alpha(png);
      } else {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      }
    } else if (type == PNG_COLOR_TYPE_RGB && !transparency) {
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else if (type != PNG_COLOR_TYPE_RGB_ALPHA) {
      return false;
    }
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }

  // A palette whose transparency is one fully transparent entry and otherwise opaque ones, which SDL_image
  // keeps as a colour key.
  static bool OneKeyEntry(png_structp png, png_infop info) {
    png_bytep alpha = nullptr;
    int count = 0;
    png_get_tRNS(png, info, &alpha, &count, nullptr);
    int keys = 0;
    for (int i = 0; i < count; ++i) {
      if (alpha[i] == 0) {
        ++keys;
      } else if (alpha[i] != 255) {
        return false;
      }
    }
    return keys == 1;
  }

  static bool ReadRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
  }

  std::FILE* _file = nullptr;
  png_structp _png = nullptr;
  png_infop _info = nullptr;
  int _width = 0, _height = 0;
  char _error[160] = "";
};
#endif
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
  // Not here yet: nothing to draw now, and no error; read when drawn after it came.
  if (Coming() && Coming()(_path)) return nullptr;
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

namespace engine {

#if FLAGQUIZ_LIBPNG
struct PageRows::Reader {
  explicit Reader(const std::string& path) : rows(path) {}
  PngRows rows;
};
#else
struct PageRows::Reader {};
#endif

PageRows::PageRows(std::unique_ptr<Reader> reader) : _reader(std::move(reader)) {}
PageRows::~PageRows() = default;

std::unique_ptr<PageRows> PageRows::Open(TexturePage& page) {
#if FLAGQUIZ_LIBPNG
  if (page._hasRegion || page._loaded || (Coming() && Coming()(page._path))) return nullptr;
  auto reader = std::make_unique<Reader>(page._path);
  if (!reader->rows.Open()) return nullptr;
  return std::unique_ptr<PageRows>(new PageRows(std::move(reader)));
#else
  (void)page;
  return nullptr;
#endif
}

int PageRows::Width() const {
#if FLAGQUIZ_LIBPNG
  return _reader->rows.Width();
#else
  return 0;
#endif
}

int PageRows::Height() const {
#if FLAGQUIZ_LIBPNG
  return _reader->rows.Height();
#else
  return 0;
#endif
}

bool PageRows::ReadRows(void* top, int pitch) {
#if FLAGQUIZ_LIBPNG
  auto* first = static_cast<Uint8*>(top);
  for (int y = 0; y < Height(); ++y) {
    if (!_reader->rows.Next(first + static_cast<std::ptrdiff_t>(y) * pitch)) {
      _error = _reader->rows.Error();
      return false;
    }
  }
  return true;
#else
  (void)top;
  (void)pitch;
  return false;
#endif
}

TexturePage::Straight PageRows::Finish(TexturePage& page, bool read) {
  if (!read) {
    Log::Error("Picture " + page._path + " could not be read: " + _error);
    page._loaded = true;
    page._surface = nullptr;
    return TexturePage::Straight::Failed;
  }
  ++decodes;
  if (page._version == 0) page._version = 1;
  return TexturePage::Straight::Done;
}

TexturePage::Straight TexturePage::DecodeStraight(const Place& place) {
  const std::unique_ptr<PageRows> rows = PageRows::Open(*this);
  if (!rows) return Straight::NotThisWay;
  int pitch = 0;
  void* top = place(rows->Width(), rows->Height(), pitch);
  if (!top) return Straight::NotThisWay;
  return rows->Finish(*this, rows->ReadRows(top, pitch));
}

bool TexturePage::CutFromFile(const std::string& path, const std::vector<TexturePage*>& pages) {
  if (pages.empty() || IsComing(path)) return false;
  std::vector<TexturePage*> taken;
  std::vector<RectInt> regions;
  for (TexturePage* page : pages) {
    if (!page || !page->_hasRegion || page->_loaded || page->_path != path) continue;
    taken.push_back(page);
    regions.push_back(page->_region);
  }
  Cuts cuts = CutRegions(path, regions);
  if (!cuts.opened) return false;
  for (const std::string& error : cuts.errors) Log::Error(error);
  for (std::size_t i = 0; i < taken.size(); ++i) taken[i]->AdoptCut(cuts.surfaces[i]);
  return true;
}

TexturePage::Cuts TexturePage::CutRegions(const std::string& path, const std::vector<RectInt>& regions) {
  Cuts cuts;
#if FLAGQUIZ_LIBPNG
  PngRows rows(path);
  if (!rows.Open()) return cuts;
  cuts.opened = true;
  cuts.surfaces.assign(regions.size(), nullptr);
  int last = 0;  // rows below the last picture are not read at all
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const RectInt& r = regions[i];
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > rows.Width() ||
        r.y + r.height > rows.Height()) {
      cuts.errors.push_back("Picture " + path + " has no rectangle " + std::to_string(r.x) + "," +
                            std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                            std::to_string(r.height) + " (it is " + std::to_string(rows.Width()) + "x" +
                            std::to_string(rows.Height()) + ")");
      continue;
    }
    cuts.surfaces[i] = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cuts.surfaces[i]) last = std::max(last, r.y + r.height);
  }
  std::vector<Uint8> row(static_cast<std::size_t>(rows.Width()) * 4);
  bool read = true;
  for (int y = 0; y < last && read; ++y) {
    read = rows.Next(row.data());
    for (std::size_t i = 0; i < regions.size() && read; ++i) {
      const RectInt& r = regions[i];
      SDL_Surface* cut = cuts.surfaces[i];
      if (!cut || y < r.y || y >= r.y + r.height) continue;
      std::memcpy(static_cast<Uint8*>(cut->pixels) + static_cast<std::ptrdiff_t>(y - r.y) * cut->pitch,
                  row.data() + static_cast<std::ptrdiff_t>(r.x) * 4, static_cast<std::size_t>(r.width) * 4);
    }
  }
  if (!read) {
    cuts.errors.push_back("Picture " + path + " could not be read: " + rows.Error());
    for (SDL_Surface*& cut : cuts.surfaces) {
      if (cut) SDL_FreeSurface(cut);
      cut = nullptr;
    }
  }
  ++decodes;
#else
  (void)path;
  (void)regions;
#endif
  return cuts;
}

void TexturePage::AdoptCut(SDL_Surface* surface) {
  if (_surface) SDL_FreeSurface(_surface);
  _loaded = true;
  _surface = surface;
  if (!surface) return;
  _fromFile = true;
  if (_version == 0) _version = 1;
}

bool TexturePage::IsComing(const std::string& path) {
  return Coming() && Coming()(path);
}

std::vector<std::uint32_t> TexturePage::DecodeFile(const std::string& path, bool rows, int& width,
                                                   int& height) {
  std::vector<std::uint32_t> pixels;
  width = height = 0;
  if (rows) {
    TexturePage page(path);
    const Straight done = page.DecodeStraight([&](int w, int h, int& pitch) -> void* {
      width = w;
      height = h;
      pitch = w * 4;
      pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
      return pixels.data();
    });
    if (done != Straight::Done) {
      pixels.clear();
      width = height = 0;
    }
    return pixels;
  }
  SDL_Surface* raw = IMG_Load(path.c_str());
  SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (argb) {
    width = argb->w;
    height = argb->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * width,
                  static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                  static_cast<std::size_t>(width) * 4);
    }
    SDL_FreeSurface(argb);
  }
  if (raw) SDL_FreeSurface(raw);
  return pixels;
}

}  // namespace engine
