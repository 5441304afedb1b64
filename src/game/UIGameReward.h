#pragma once
// The score of the heads-up display.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

class UIGameReward final : public engine::Cloneable<UIGameReward> {
 public:
  // Scene-configured.
  engine::Handle<engine::Text> _rewardText;

  void SetText(int reward);

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_rewardText); }
};
