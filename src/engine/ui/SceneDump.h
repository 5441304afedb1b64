#pragma once
// A plain-text listing of what is shown, for scripts and debugging.
#include <iosfwd>

#include "engine/Math.h"

namespace engine {

class SceneObject;

// The object's axis-aligned bounds on the reference canvas: x and y of the top-left corner (origin top-left,
// y down), then width and height, in reference-canvas units.
[[nodiscard]] Rect ReferenceRectOf(const SceneObject& object);

// One line per shown scene object (persistent objects first, then the active scene): its path, its rectangle
// on the reference canvas ("x y w h", origin top-left, y down, rounded to whole units) and, when it has a
// Text, the text in double quotes.
void DumpScene(std::ostream& out);

}  // namespace engine
