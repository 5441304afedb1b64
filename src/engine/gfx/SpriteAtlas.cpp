/*
 * Turns an atlas index into sprites held by name. FromIndex checks the JSON step by step and
 * passes each sprite to Add, which fills the map that GetSprite and Names read. No picture file is
 * opened here: a page only notes its path and rectangle. A throw part way drops the half-built
 * atlas, so callers get a whole one or none.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromIndex(std::string_view indexText, const std::string& folder) {
  auto atlas = std::make_shared<SpriteAtlas>();
  nlohmann::json index;
  try {
    index = nlohmann::json::parse(indexText);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("atlas index is not JSON: ") + e.what());
  }
  // The order matters: asking a non-const object for an absent key with [] would insert a null.
  if (!index.is_object() || !index.contains("pages") || !index["pages"].is_array() ||
      !index.contains("sprites") || !index["sprites"].is_object()) {
    throw std::runtime_error("atlas index needs a \"pages\" array and a \"sprites\" object");
  }
  std::vector<std::string> files;
  for (const auto& page : index["pages"]) {
    if (!page.is_string()) throw std::runtime_error("atlas page names must be texts");
    files.push_back(folder + "/" + page.get<std::string>());
  }
  for (const auto& [name, entry] : index["sprites"].items()) {
    if (!entry.is_array() || entry.size() != 5) {
      throw std::runtime_error("sprite \"" + name + "\" needs [page, x, y, width, height]");
    }
    for (const auto& v : entry) {
      // A whole number written as a float, such as 10.0, is refused too.
      if (!v.is_number_integer())
        throw std::runtime_error("sprite \"" + name + "\" has a value that is not an integer");
    }
    const int page = entry[0].get<int>();
    if (page < 0 || page >= static_cast<int>(files.size())) {
      throw std::runtime_error("sprite \"" + name + "\" names page " + std::to_string(page) +
                               ", which does not exist");
    }
    RectInt rect{entry[1].get<int>(), entry[2].get<int>(), entry[3].get<int>(), entry[4].get<int>()};
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0) {
      throw std::runtime_error("sprite \"" + name + "\" has an empty or negative rectangle");
    }
    // Each sprite its own page, a rectangle of the atlas file: drawing one flag holds that flag, not the
    // 16 MB the whole file decodes to.
    auto own = std::make_shared<TexturePage>(files[static_cast<std::size_t>(page)], rect);
    // The rectangle starts at 0,0 because the page holds only its region: [0,64,32,48,36] gives a
    // region at 64,32 and a sprite rectangle of 0,0,48,36.
    atlas->Add(std::make_shared<Sprite>(name, std::move(own), RectInt{0, 0, rect.width, rect.height}));
  }
  return atlas;
}

// The sprite must not be null; one with a name already held replaces the earlier one.
void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  std::string name = sprite->Name();
  _sprites[name] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  names.reserve(_sprites.size());
  // The map keeps names sorted, so they come in that order, not the index's.
  for (const auto& [name, sprite] : _sprites) names.push_back(name);
  return names;
}

}  // namespace engine
