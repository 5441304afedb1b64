#pragma once
// What scripts ask of the scene: shown objects by name or path (their rectangles on the reference canvas come
// from engine::ReferenceRectOf, as in scene dumps).
#include <string_view>

namespace engine {
class SceneObject;
}

namespace app {

// With a slash, the shown object at this path from a root; otherwise the first shown object with this name,
// depth first through the active scene and then the persistent one. Null when none is shown.
[[nodiscard]] engine::SceneObject* FindShownObject(std::string_view nameOrPath);

}  // namespace app
