#include "scenes/GameWindowBuilder.h"

// No game window yet: the main scene is built without one.
engine::SceneObject* BuildGameWindow(engine::SceneObject* parent) { return nullptr; }
