#pragma once
// Base of the service components that live on the application root (player data, ads, backgrounds,
// content). `Init` is their set-up, called once by TheGame when the service is attached.
#include "engine/scene/Component.h"

class TheGameComponent : public engine::Component {
 public:
  virtual void Init() {}
};
