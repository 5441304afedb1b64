#pragma once
// The resource store: packed text resources by path, sprites by path, sprite atlases by path. Paths are
// relative to the resource folder and carry no extension ("db/flags_data", "Sprites/UI/star").
// Failure policy: a missing resource gives nullopt or null and logs nothing; callers write their own line.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"

namespace engine {

class Resources final {
 public:
  // Where a file that may not be packed with the program is: here (packed, or fetched already), coming (being
  // fetched), or missing (not here and not to be had).
  enum class FileState { Here, Coming, Missing };
  // Fetches `file` (a path relative to the resource folder, with its extension) into `target` and calls
  // `done` with whether it arrived, later, on the main thread.
  using Fetcher = std::function<void(const std::string& file, const std::filesystem::path& target,
                                     std::function<void(bool arrived)> done)>;

  static void SetRoot(std::filesystem::path root);
  [[nodiscard]] static const std::filesystem::path& Root();

  // The whole text; tries the path as given, then with .txt, .json and .csv.
  [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
  // A picture file (.png) as one sprite, cached; borders come from a "<name>.meta.json" beside it.
  [[nodiscard]] static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // The same, not cached: the caller's sprite is the only holder, so the pixels go when it lets go (large
  // pictures shown one at a time). Null when the file is missing.
  [[nodiscard]] static std::shared_ptr<Sprite> LoadSpriteUncached(std::string_view path);
  // An atlas index ("<path>.json") with its pages, cached.
  [[nodiscard]] static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  // The file behind a resource path with one of the given extensions, if it exists.
  [[nodiscard]] static std::optional<std::filesystem::path> Locate(
      std::string_view path, std::initializer_list<const char*> extensions);

  // Files left out of the program's package and fetched when first needed (the web build's question pictures
  // and second fonts): the state of `file`; the first request for a file that is not here starts its fetch
  // when a fetcher is set. Without one, a file that is not here is missing. A fetch that fails leaves the
  // file missing for the rest of the run.
  [[nodiscard]] static FileState Request(std::string_view file);
  // The web build sets the fetcher that asks the page's server; tests set their own. Forgets earlier fetches.
  static void SetFetcher(Fetcher fetcher);
  // The files left out of the program's package, as its build listed them in "late-files.txt" in the resource
  // folder (one "path width height ..." line each, the size of a picture, else 0 0); none on the desktop.
  struct LateFile {
    std::string path;
    int width = 0;
    int height = 0;
  };
  [[nodiscard]] static const std::vector<LateFile>& LateFiles();

  // Text served instead of the file (tests); an empty optional hides the file as if it were missing.
  static void OverrideText(std::string path, std::optional<std::string> text);
  static void ClearOverrides();
  static void ClearCache();
};

}  // namespace engine
