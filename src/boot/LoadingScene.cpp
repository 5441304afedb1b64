/*
 * Queues the hand-over from loading to the next scene as one task.
 */
#include "boot/LoadingScene.h"

#include "ads/Admob.h"
#include "boot/Startup.h"
#include "core/TheGame.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Log.h"

void LoadingScene::Start() {
  const float time = 0.001f;
  StartTask(engine::Task().Then([] { engine::Log::Warning("Start Loading"); }).Wait(time).Then([] {
    // Without an Admob component the ads are skipped and the scene still opens.
    if (Admob* ads = TheGame::GetComponent<Admob>()) ads->Loading();
    engine::Log::Warning("End Loading");
    engine::SceneManager::Load(Startup::LoadLevelAfterAuth);
  }));
}
