#include "gui/widgets/UIListGridComponent.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"

void UIListGridComponent::AddItem(IUIListGridElement* item) {
  _items.emplace_back(item);
}

void UIListGridComponent::Update() {
  if (!Debug) return;
  Debug = false;
  Refresh();
}

void UIListGridComponent::Refresh() {
  // A grid configured with no columns would divide by zero: lay it out as one column and say so.
  int columns = _columns;
  if (columns < 1) {
    engine::Log::Error("UIListGridComponent " + Owner().Path() + ": columns must be at least 1, using 1");
    columns = 1;
  }
  const float w = _sizeElement.x;
  const float h = _sizeElement.y;
  const float shift = _center ? w * static_cast<float>(columns - 1) * 0.5f : 0.0f;
  const int n = static_cast<int>(_items.size());
  for (int i = 0; i < n; ++i) {
    IUIListGridElement* item = _items[static_cast<std::size_t>(i)].Get();
    if (!item) continue;  // destroyed since it was added: its cell stays empty
    const int row = i / columns;
    const int column = i % columns;
    item->SetPosition({w * static_cast<float>(column) - shift, -h * static_cast<float>(row), 0});
  }
  engine::RectTransform& t = Owner().Transform();
  // Back to the start of a scrolled list.
  t.SetLocalPosition(engine::Vector3{0, 0, 0});
  // A partly filled last row is a whole row: its cells are as tall as any other.
  const float rows = static_cast<float>((n + columns - 1) / columns);
  t.SetSize(static_cast<float>(_widthComponent), h * rows);
}
