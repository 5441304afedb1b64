#pragma once
// The resource store: packed text resources by path, sprites by path, sprite atlases by path. Paths are
// relative to the resource folder and carry no extension ("db/flags_data", "Sprites/UI/star").
// Failure policy: a missing resource gives nullopt or null and logs nothing; callers write their own line.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"

namespace engine {

class Resources final {
 public:
  static void SetRoot(std::filesystem::path root);
  [[nodiscard]] static const std::filesystem::path& Root();

  // The whole text; tries the path as given, then with .txt, .json and .csv.
  [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
  // A picture file (.png) as one sprite, cached; borders come from a "<name>.meta.json" beside it.
  [[nodiscard]] static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // An atlas index ("<path>.json") with its pages, cached.
  [[nodiscard]] static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path);
  // The file behind a resource path with one of the given extensions, if it exists.
  [[nodiscard]] static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                                   std::initializer_list<const char*> extensions);

  // Text served instead of the file (tests); an empty optional hides the file as if it were missing.
  static void OverrideText(std::string path, std::optional<std::string> text);
  static void ClearOverrides();
  static void ClearCache();
};

}  // namespace engine
