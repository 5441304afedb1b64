/*
 * Records where an unbooted launch began, then hands over to the boot.
 */
#include "boot/TinyStart.h"

#include "core/TheGame.h"
#include "engine/scene/Scene.h"

void TinyStart::Awake() {
  if (TheGame::Inited) {
    engine::SceneObject::Destroy(&Owner());
    return;
  }
  // Startup::Awake reads these, so they are set before the load.
  IsTinyStart = true;
  IsNeedLoadThisLevel = _isNeedLoadThisLevel;
  LevelName = engine::SceneManager::ActiveName();
  engine::SceneManager::Load("_Start");
}
