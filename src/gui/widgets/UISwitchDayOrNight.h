#pragma once
// The theme watcher of one scene object: each frame it compares the day and night flag with the state it last
// pushed and, on a difference, tells every themed component of its own object. Nothing broadcasts a theme
// change, so every themed object carries one of these.
#include "engine/scene/Component.h"

class UISwitchDayOrNight final : public engine::Cloneable<UISwitchDayOrNight> {
 public:
  // The state last pushed; false until the first push.
  [[nodiscard]] bool DayOrNight() const { return _dayOrNight; }

  // Pushes the current state to the themed components of this object, in the order the object lists them.
  // Does nothing before a DaySwitcher exists.
  void OnChangeToDayOrNight();

  // Runs at creation as well, so a new object pushes once.
  void OnEnable() override;
  void Update() override;

 private:
  bool _dayOrNight = false;
};
