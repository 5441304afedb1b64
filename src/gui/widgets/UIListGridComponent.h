#pragma once
// Places its elements in a grid of fixed columns, rows running downwards from the rectangle's origin, and
// sizes its own rectangle to them: the content of the scrolling lists. Owners add every element, then Refresh
// once.
#include <vector>

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gui/widgets/IUIListGridElement.h"

class UIListGridComponent final : public engine::Cloneable<UIListGridComponent> {
 public:
  // Scene-configured: the cell size, the width given to the rectangle, cells per row (at least 1) and
  // whether the columns are centred on the origin.
  engine::Vector2 _sizeElement{0, 0};
  int _widthComponent = 0;
  int _columns = 1;
  bool _center = false;
  // Set: lays out once at the next frame and clears itself.
  bool Debug = false;

  // Appends an element; nothing moves until Refresh.
  void AddItem(IUIListGridElement* item);
  // Places every element and sizes the rectangle.
  void Refresh();
  [[nodiscard]] std::size_t Count() const { return _items.size(); }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_items); }

 private:
  std::vector<engine::Handle<IUIListGridElement>> _items;
};
