#pragma once
// Builds the game window of the main scene under `parent` (the windows' canvas object) and returns its scene
// object, which carries the component implementing IWindow with window type GameWindow. Returns null while
// the program has no game window; the main scene then simply lacks one.
namespace engine {
class SceneObject;
}

engine::SceneObject* BuildGameWindow(engine::SceneObject* parent);
