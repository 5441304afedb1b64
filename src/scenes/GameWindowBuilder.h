#pragma once
// Builds the game window of the main scene under `parent` (the windows' canvas object), hidden, and returns
// its scene object, which carries the GameWindow component (window type GameWindow): the heads-up display
// at the top, the picture view and the name view below it, and room for the banner at the bottom.
namespace engine {
class SceneObject;
}

engine::SceneObject* BuildGameWindow(engine::SceneObject* parent);
