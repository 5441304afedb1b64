#pragma once
// A drop shadow of the graphic on the same object: the same shape in one colour, offset, drawn behind it.
#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Shadow : public Cloneable<Shadow> {
 public:
  // Offset in the graphic's local units (x right, y up).
  Vector2 EffectDistance{1, -1};
  Color EffectColor{0, 0, 0, 0.5f};
  // The shadow's alpha is multiplied by the graphic's own alpha.
  bool UseGraphicAlpha = true;
};

}  // namespace engine
