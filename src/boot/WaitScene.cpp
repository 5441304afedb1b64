/*
 * Waits in a task, then loads the scene "Loading".
 */
#include "boot/WaitScene.h"

#include "engine/scene/Scene.h"

void WaitScene::Start() {
  const float time = 0.1f;
  StartTask(engine::Task().Wait(time).Then([] { engine::SceneManager::Load("Loading"); }));
}
