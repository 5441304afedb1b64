/*
 * Runs a timer from frame to frame and derives each heart's state from it alone: at 0.6 seconds
 * only the first is lit, at 1.2 the first two.
 */
#include "gui/windows/UILogicHeartsContinueButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"

void UILogicHeartsContinueButton::OnEnable() {
  _time = StartSeconds;
}

void UILogicHeartsContinueButton::Update() {
  const float t = _time + engine::Time::DeltaTime();
  // The part beyond the cycle is dropped, not carried over.
  _time = t > CycleSeconds ? 0 : t;
  for (std::size_t i = 0; i < _hearts.size(); ++i) {
    if (engine::SceneObject* heart = _hearts[i].Get()) {
      heart->SetActive(static_cast<float>(i + 1) * StepSeconds <= _time);
    }
  }
}
