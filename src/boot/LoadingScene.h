#pragma once
// The loading scene's one job: a moment after its first frame it starts the ads and opens the scene that the
// boot chose (Startup::LoadLevelAfterAuth, read when the wait is over).
#include "engine/scene/Component.h"

class LoadingScene final : public engine::Cloneable<LoadingScene> {
 public:
  void Start() override;
};
