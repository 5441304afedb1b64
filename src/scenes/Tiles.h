#pragma once
// The model of the tiles a window clones for each item of a list or a grid: an app, a flag of the learning
// list, a language of the settings. Every such model has the same shape: a picture (a flag fitted in a ring,
// or a plain picture coloured by theme until the item's own arrives), a caption under it, a theme watcher,
// and the model itself kept hidden, as only its clones show. The window fills each clone with its item.
#include <string>

#include "engine/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/WindowKit.h"

namespace windowkit {

// A flag that keeps its proportions inside `box`, `padding` in from its edges, in a faint ring that hides
// its square corners: the picture of every flag tile and of the look-alikes card. Empty until a window gives
// it a flag.
engine::Image* RingedFlag(engine::SceneObject& box, float padding = 0);

class TileModel {
 public:
  // A model of `size` named `name`, anchored at the top centre of the cell it is cloned into, as the lists'
  // grids place their items from there.
  TileModel(const std::string& name, engine::SceneObject* parent, engine::Vector2 size);
  // A model whose root is built already (a button of the kit).
  explicit TileModel(engine::SceneObject& root) : _root(&root) {}

  [[nodiscard]] engine::SceneObject& Root() const { return *_root; }

  // The tile's ringed flag inside `box` (the tile or a part of it).
  engine::Image* Flag(engine::SceneObject& box, float padding) { return RingedFlag(box, padding); }
  // A picture at `place` coloured `empty` by theme: what shows until the window gives it the item's own.
  // The theme watcher sits on the tile, so the clones follow the day and night switch.
  engine::Image* ThemedPicture(const std::string& name, const Place& place, ThemeColor empty);
  // The caption: bold, centred, on up to two lines, shrinking from `size` down to `minSize`.
  engine::Text* Caption(const std::string& name, const Place& place, float size, float minSize);

  // Hides the model and gives it back, for the window to clone.
  engine::SceneObject* Done();

 private:
  engine::SceneObject* _root;
};

}  // namespace windowkit
