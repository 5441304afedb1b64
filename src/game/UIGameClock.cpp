#include "game/UIGameClock.h"

#include <cmath>

#include "core/Helper.h"
#include "engine/sys/Time.h"

void UIGameClock::SetTime(float maxTime) {
  _curTime = 0;
  _maxTime = maxTime;
}

void UIGameClock::Show(bool show) {
  Owner().SetActive(show);
}

void UIGameClock::Update() {
  if (!_isNeedUpdateTimer) return;
  _curTime += engine::Time::DeltaTime();
  if (_maxTime <= _curTime) {
    _isNeedUpdateTimer = false;
    // The end action may start a new run and rearm the clock: call a copy.
    if (std::function<void()> onEnd = _onActionEndTime) onEnd();
    return;
  }
  UpdateInfo();
}

void UIGameClock::UpdateInfo() {
  const float ratio = _maxTime > 0 ? _curTime / _maxTime : 1.0f;
  // One full clockwise turn over the time allowed; rotations count counter-clockwise.
  if (engine::SceneObject* hand = _arrowTransform.Get()) hand->Transform().LocalRotation = -360.0f * ratio;
  if (engine::Image* filler = _background_filler.Get()) filler->FillAmount = ratio;
  if (engine::Text* text = _timeText.Get()) {
    const int secondsLeft = static_cast<int>(std::floor(_maxTime - _curTime));
    text->SetText(Helper::ConvertSecToDottedTime(secondsLeft, true));
  }
}

void UIGameClock::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_arrowTransform);
  map.Remap(_background_filler);
  map.Remap(_timeText);
}
