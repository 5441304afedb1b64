#pragma once
// A picture to draw: a rectangle of a texture page, with optional borders for sliced drawing. Pages are
// decoded when first drawn, so a picture or an atlas costs nothing until it is shown; once the renderer holds
// a page's pixels it lets the page drop its own copy, and the file is read again only if the renderer lets
// go. An atlas's sprites are pages of their own, each a rectangle of the atlas file: only the pictures
// drawn are held, never a whole atlas file for one of its flags.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

struct RectInt {
  int x = 0;
  int y = 0;  // from the top of the page
  int width = 0;
  int height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

// Pixels of one image file, or of one rectangle of it, decoded on first use. Owned by the sprites that show
// parts of it.
class TexturePage final : public std::enable_shared_from_this<TexturePage> {
 public:
  explicit TexturePage(std::string path) : _path(std::move(path)), _id(NextId()) {}
  // The rectangle `region` of the file at `path`. Pages of the same file decoded before the next
  // ReleaseDecodedFiles share one decode of the file.
  TexturePage(std::string path, RectInt region)
      : _path(std::move(path)), _id(NextId()), _region(region), _hasRegion(true) {}
  ~TexturePage();
  TexturePage(const TexturePage&) = delete;
  TexturePage& operator=(const TexturePage&) = delete;

  [[nodiscard]] const std::string& Path() const { return _path; }
  // The rectangle of the file this page holds, when it holds one rather than the whole file.
  [[nodiscard]] const RectInt* Region() const { return _hasRegion ? &_region : nullptr; }
  // Unique for the life of the program (addresses can be reused; ids are not), for texture caches.
  [[nodiscard]] std::uint64_t Id() const { return _id; }
  // The decoded pixels (as the file decodes, or ARGB8888 for a rectangle of a file), or null when the file
  // cannot be read; decoded on the first call after the page was made or its pixels were released.
  [[nodiscard]] SDL_Surface* Surface();
  // True while the page holds decoded pixels (or knows its file cannot be read).
  [[nodiscard]] bool IsLoaded() const { return _loaded; }
  // Lets go of the decoded pixels when they can be read again from the page's file (the renderer has its
  // own copy); pixels made in memory are kept, since nothing could bring them back.
  void ReleasePixels();
  // Files decoded since the program started (tests and the benchmark watch what a screen costs); a file
  // that several region pages are cut from counts once.
  [[nodiscard]] static std::uint64_t DecodeCount();
  // Lets go of the whole files decoded for region pages (each as large as the atlas file): region pages
  // decoded after this decode their file again. The renderer calls it as each frame ends, so the pictures of
  // one frame share a decode and no file outlives the frame.
  static void ReleaseDecodedFiles();
  // Bytes of the whole files held for region pages now.
  [[nodiscard]] static std::size_t DecodedFileBytes();
  // Bumped when the pixels change, so renderers know to upload them again (reading the same file again
  // after ReleasePixels does not change them).
  [[nodiscard]] int Version() const { return _version; }
  // Adopts pixels made in memory (tests, generated pictures).
  void SetSurface(SDL_Surface* surface);

  // Decodes a whole-file page straight into pixels its caller holds (a texture's memory), in ARGB8888,
  // with no decoded copy in between: `place(width, height, pitch)` is called once the size is known and
  // returns where the top row goes (setting the pitch), or null to give up. NotThisWay when the file is not
  // one read so (interlaced, a colour key, grey, 16 bits, a region page, a reader missing: the caller
  // uses Surface()); Failed when the file broke off while read (said in the log, and the page is
  // known not to read, like a file Surface() cannot decode). The page holds no pixels after either.
  enum class Straight { Done, NotThisWay, Failed };
  using Place = std::function<void*(int width, int height, int& pitch)>;
  Straight DecodeStraight(const Place& place);
  // Cuts `pages` (region pages of the file at `path`, not decoded yet) from one pass over the file, row by
  // row, without the whole file in memory at once; false when the file is not one read so (the pages are
  // then as they were, for Surface() to decode).
  static bool CutFromFile(const std::string& path, const std::vector<TexturePage*>& pages);
  // Rectangles of the file at `path` cut in one pass over its rows, as CutFromFile cuts them, with no page
  // touched: safe on any thread. `opened` false when the file is not one read so; a surface (ARGB8888) per
  // rectangle, null for one outside the file or all of them when the file broke off, with what to say in
  // `errors` (said by whoever takes the cuts).
  struct Cuts {
    bool opened = false;
    std::vector<SDL_Surface*> surfaces;
    std::vector<std::string> errors;
  };
  [[nodiscard]] static Cuts CutRegions(const std::string& path, const std::vector<RectInt>& regions);
  // Takes pixels cut from this region page's file elsewhere (CutRegions) as its decode; null when they could
  // not be cut, which the page then knows, as when its own decode fails.
  void AdoptCut(SDL_Surface* surface);
  // Whether the file at `path` is on its way still (SetFileComing); asks for it when it is one of those.
  [[nodiscard]] static bool IsComing(const std::string& path);
  // The file's pixels as 0xAARRGGBB, row by row from the top, decoded by the row reader (`rows`) or by
  // SDL_image and converted; empty when that way does not read the file. The two must agree.
  [[nodiscard]] static std::vector<std::uint32_t> DecodeFile(const std::string& path, bool rows, int& width,
                                                             int& height);

  // Files that come later than the program (the web build fetches them when first drawn): `coming(path)`
  // says whether the file at `path` is on its way, asking for it when it is one of those. A page whose file
  // is coming has no pixels yet and is read again when next drawn; FilesArrived() counts the arrivals, so
  // that a still picture is drawn again when one comes.
  using FileComing = std::function<bool(const std::string& path)>;
  static void SetFileComing(FileComing coming);
  static void NoteFileArrived();
  [[nodiscard]] static std::uint64_t FilesArrived();
  // A page of `width` x `height` pixels given row by row from the top, each 0xRRGGBBAA.
  [[nodiscard]] static std::shared_ptr<TexturePage> FromPixels(std::string name, int width, int height,
                                                               const std::vector<std::uint32_t>& rgba);

 private:
  friend class PageRows;
  static std::uint64_t NextId();
  SDL_Surface* Decode();
  std::string _path;
  std::uint64_t _id;
  RectInt _region;
  bool _hasRegion = false;
  SDL_Surface* _surface = nullptr;
  bool _loaded = false;
  bool _fromFile = false;  // the pixels came from the file at _path
  int _version = 0;
};

// A whole-file page's row-by-row decode in three steps, so that the rows can be read on another thread while
// the page's own thread goes on: Open reads the file's header there, ReadRows reads every row on any thread
// (it touches nothing but the file and the pixels it is given), and Finish, back on the page's thread, tells
// the page how it went.
class PageRows final {
 public:
  // Null when the page is not one read so (see TexturePage::DecodeStraight).
  [[nodiscard]] static std::unique_ptr<PageRows> Open(TexturePage& page);
  ~PageRows();
  PageRows(const PageRows&) = delete;
  PageRows& operator=(const PageRows&) = delete;
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;
  // Every row from the top into `top`, `pitch` bytes apart, as ARGB8888; false when the file broke off.
  bool ReadRows(void* top, int pitch);
  // The page decoded (Done), or, when ReadRows failed, said in the log and known not to read (Failed).
  TexturePage::Straight Finish(TexturePage& page, bool read);

 private:
  struct Reader;
  explicit PageRows(std::unique_ptr<Reader> reader);
  std::unique_ptr<Reader> _reader;
  std::string _error;
};

class Sprite final {
 public:
  Sprite(std::string name, std::shared_ptr<TexturePage> page, RectInt rect, Vector4Border border = {})
      : _name(std::move(name)), _page(std::move(page)), _rect(rect), _border(border) {}

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] const std::shared_ptr<TexturePage>& Page() const { return _page; }
  [[nodiscard]] RectInt PixelRect() const { return _rect; }
  // Natural size in canvas units (one pixel, one unit).
  [[nodiscard]] Vector2 Size() const {
    return {static_cast<float>(_rect.width), static_cast<float>(_rect.height)};
  }
  [[nodiscard]] const Vector4Border& Border() const { return _border; }
  [[nodiscard]] bool HasBorder() const {
    return _border.left > 0 || _border.bottom > 0 || _border.right > 0 || _border.top > 0;
  }

 private:
  std::string _name;
  std::shared_ptr<TexturePage> _page;
  RectInt _rect;
  Vector4Border _border;
};

}  // namespace engine
