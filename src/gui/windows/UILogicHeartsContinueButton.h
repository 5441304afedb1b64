#pragma once
// Animates the hearts on the continue button: a two-second cycle that starts with none lit and lights one
// more every half second. Each time it is enabled the cycle restarts at 1.5 seconds, so the window opens
// with three hearts lit.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class UILogicHeartsContinueButton final : public engine::Cloneable<UILogicHeartsContinueButton> {
 public:
  // Scene-configured: the heart pictures, in the order they light up.
  std::vector<engine::Handle<engine::SceneObject>> _hearts;

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_hearts); }

  [[nodiscard]] float Time() const { return _time; }

  static constexpr float CycleSeconds = 2.0f;
  static constexpr float StepSeconds = 0.5f;
  static constexpr float StartSeconds = 1.5f;

 private:
  float _time = 0;
};
