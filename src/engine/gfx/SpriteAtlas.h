#pragma once
// A set of sprites packed in one or more picture files, looked up by sprite name. Each sprite read from an
// index is a page of its own (a rectangle of its file), decoded when first drawn.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace engine {

class SpriteAtlas final {
 public:
  // Reads an index {"pages":[file,...],"sprites":{name:[page,x,y,w,h],...}}; page files are relative to
  // `folder`. Throws std::runtime_error naming the problem when the index is malformed.
  static std::shared_ptr<SpriteAtlas> FromIndex(std::string_view indexText, const std::string& folder);

  void Add(std::shared_ptr<Sprite> sprite);
  // The sprite of that name, or null.
  [[nodiscard]] std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  [[nodiscard]] std::size_t Count() const { return _sprites.size(); }
  [[nodiscard]] std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

}  // namespace engine
