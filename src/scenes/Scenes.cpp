#include "scenes/Scenes.h"

#include "engine/scene/Scene.h"

// A stand-in start scene, until the real scene builders take over: a canvas with the game's name.
void RegisterScenes() {
  engine::SceneManager::Register("_Start", [](engine::Scene& scene) {
    engine::SceneObject* canvas = scene.CreateRoot("Canvas");
    canvas->Transform().SetSize(1080, 1920);
    engine::SceneObject* title = engine::SceneObject::Create("Title", canvas);
    title->Transform().SetSize(900, 200);
  });
}
