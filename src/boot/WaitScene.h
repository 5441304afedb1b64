#pragma once
// Leads the scene that carries it to the loading scene, 0.1 seconds after its first frame.
#include "engine/scene/Component.h"

class WaitScene final : public engine::Cloneable<WaitScene> {
 public:
  void Start() override;
};
