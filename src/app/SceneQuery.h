#pragma once
// What scripts ask of the scene: shown objects by name or path and their rectangles in the script's canvas
// units (reference canvas, origin top-left, y down, as engine::DumpScene writes them).
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace app {

// With a slash, the shown object at this path from a root; otherwise the first shown object with this name,
// depth first through the active scene and then the persistent one. Null when none is shown.
[[nodiscard]] engine::SceneObject* FindShownObject(std::string_view nameOrPath);

// The object's bounds in canvas units, origin at the top-left of its canvas, y down; x/y is the top-left
// corner.
[[nodiscard]] engine::Rect CanvasRectOf(const engine::SceneObject& object);

// Every shown object, one a line: its path and its rectangle ("Canvas/Main/Play  x y w h").
void WriteSceneListing(std::ostream& out);

}  // namespace app
