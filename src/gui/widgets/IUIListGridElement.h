#pragma once
// An element that a UIListGridComponent places: the grid gives it a position in the grid's rectangle.
#include "engine/Math.h"

class IUIListGridElement {
 public:
  virtual ~IUIListGridElement() = default;
  // Brings the element's content up to date.
  virtual void Refresh() = 0;
  // Places the element at a local position within the grid's rectangle.
  virtual void SetPosition(engine::Vector3 pos) = 0;
  [[nodiscard]] virtual engine::Vector3 GetPosition() const = 0;
};
