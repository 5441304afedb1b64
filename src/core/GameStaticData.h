#pragma once
// The sprite catalogue of the flag pictures, handed out by picture name ("007", "123"). It publishes itself
// and becomes persistent in its first frame; the newest catalogue is the one used. It does not own the
// sprites: its atlases do, and they live as long as it.
#include <memory>
#include <string_view>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class GameStaticData final : public engine::Cloneable<GameStaticData> {
 public:
  // Scene-configured: the flag pictures, and a second atlas read only by GetMap.
  std::shared_ptr<engine::SpriteAtlas> _spriteAtlas;
  std::shared_ptr<engine::SpriteAtlas> _mapSpriteAtlas;

  // The catalogue in use; null until one has passed its first frame, or once it is destroyed.
  [[nodiscard]] static GameStaticData* Instance() { return _instance.Get(); }

  // The flag picture of that name; null (with the error line "Sprite := <name> in sprite atlas not found!")
  // when the atlas lacks it, null without a line before any catalogue exists.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> GetSprite(std::string_view nameSprite);
  // The same from the second atlas, silent when the name is missing.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> GetMap(std::string_view nameSprite);

  void Start() override;

 private:
  static inline engine::Handle<GameStaticData> _instance;
};
