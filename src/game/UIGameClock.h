#pragma once
// The clock of the timed game: counts frame time up to the time allowed, turns its hand once round and
// fills its dial over that time, shows the whole seconds left, and calls its end action once when the time
// is up. It runs only while started and shown; extra time can be added at any moment.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGameClock final : public engine::Cloneable<UIGameClock> {
 public:
  // Scene-configured: the hand (turned about its pivot), the dial filled as time runs out, the time left.
  engine::Handle<engine::SceneObject> _arrowTransform;
  engine::Handle<engine::Image> _background_filler;
  engine::Handle<engine::Text> _timeText;

  void Setup(std::function<void()> onActionEndTime) { _onActionEndTime = std::move(onActionEndTime); }
  // Rearms the clock: no time used, `maxTime` seconds allowed. The display follows at the next frame.
  void SetTime(float maxTime);
  // Runs or pauses the clock; a pause keeps the time used.
  void StartTime(bool start) { _isNeedUpdateTimer = start; }
  // More time allowed, running or not.
  void AddTime(float sec) { _maxTime += sec; }
  // Shows or hides the clock; hidden it gets no frames and so does not run.
  void Show(bool show);

  [[nodiscard]] float CurTime() const { return _curTime; }
  [[nodiscard]] float MaxTime() const { return _maxTime; }
  [[nodiscard]] bool IsRunning() const { return _isNeedUpdateTimer; }

  // Every frame while running: counts the frame time, ends at the time allowed, otherwise refreshes.
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The hand, the dial and the text for the time used so far.
  void UpdateInfo();

  float _curTime = 0;
  float _maxTime = 0;
  bool _isNeedUpdateTimer = false;
  std::function<void()> _onActionEndTime;
};
