#include "core/LoadingScene.h"

#include "core/Startup.h"
#include "core/TheGame.h"
#include "engine/io/Log.h"
#include "engine/scene/Scene.h"

void LoadingScene::Start() {
  const float time = 0.001f;
  StartTask(engine::Task().Then([] { engine::Log::Warning("Start Loading"); }).Wait(time).Then([] {
    // -- the ads service starts here: if TheGame::GetComponent<Admob>() is attached, call its
    //    Loading(); without it this step is skipped --
    engine::Log::Warning("End Loading");
    engine::SceneManager::Load(Startup::LoadLevelAfterAuth);
  }));
}
