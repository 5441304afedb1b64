#pragma once
// The day and night colours of a slider: track and filled part in one colour, the knob in another. It does
// nothing on its own; the theme watcher on the same object pushes every change.
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

class UISliderControlColor final : public engine::Cloneable<UISliderControlColor>,
                                   public ISwitcherDayOrNight {
 public:
  // Scene-configured; an unset colour is fully transparent.
  engine::Handle<engine::Image> Handle;
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Image> FullBackground;
  engine::Color ColorBackgroundDay;
  engine::Color ColorHandleDay;
  engine::Color ColorBackgroundNight;
  engine::Color ColorHandleNight;

  void SwitchDayOrNight(bool isDay) override;
  void RemapReferences(const engine::CloneMap& map) override;
};
