#pragma once
// Base of everything drawn on a canvas: a tint colour, whether it catches the pointer, and the hook that
// turns it into triangles. Graphics are drawn in hierarchy order, each after its parent.
#include "engine/Math.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  engine::Color Color = engine::Color::White();
  // Catches pointer presses (even where fully transparent).
  bool RaycastTarget = true;

  // Fills `mesh` (cleared beforehand) with this graphic's triangles in local space. Nothing is drawn when the
  // mesh stays empty.
  virtual void PopulateMesh(Mesh& mesh, const DrawInfo& info) {}
  // True when this graphic catches a pointer at `worldPoint` (canvas space); the default tests its rectangle.
  [[nodiscard]] virtual bool HitTest(Vector2 worldPoint) const;
};

}  // namespace engine
