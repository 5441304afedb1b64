#include "core/GameStaticData.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"

void GameStaticData::Start() {
  _instance = engine::Handle<GameStaticData>(this);
  Owner().MarkPersistent();
}

std::shared_ptr<engine::Sprite> GameStaticData::GetSprite(std::string_view nameSprite) {
  GameStaticData* catalogue = Instance();
  if (!catalogue) return nullptr;
  std::shared_ptr<engine::Sprite> sprite =
      catalogue->_spriteAtlas ? catalogue->_spriteAtlas->GetSprite(nameSprite) : nullptr;
  if (!sprite) engine::Log::Error("Sprite := " + std::string(nameSprite) + " in sprite atlas not found!");
  return sprite;
}

std::shared_ptr<engine::Sprite> GameStaticData::GetMap(std::string_view nameSprite) {
  GameStaticData* catalogue = Instance();
  if (!catalogue || !catalogue->_mapSpriteAtlas) return nullptr;
  return catalogue->_mapSpriteAtlas->GetSprite(nameSprite);
}
