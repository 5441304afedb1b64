#pragma once
// A themed element: it restyles itself when its scene object's theme watcher (UISwitchDayOrNight) pushes a
// change of the day and night flag.
#include "core/DaySwitcher.h"

class ISwitcherDayOrNight {
 public:
  virtual ~ISwitcherDayOrNight() = default;
  virtual void SwitchDayOrNight(bool isDay) = 0;
};

// The theme in force. Without a switcher (before the boot) the day theme stands in, the one a new switcher
// starts with, so that widgets made outside a booted app still colour themselves instead of failing.
[[nodiscard]] inline bool IsDayTheme() {
  const DaySwitcher* switcher = DaySwitcher::Instance();
  return switcher ? switcher->IsDay : true;
}
