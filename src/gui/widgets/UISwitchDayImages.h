#pragma once
// Colours a list of images for day or night. It relies on a theme watcher on the same object for changes and
// applies the current theme itself before its first frame.
#include <vector>

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

class UISwitchDayImages final : public engine::Cloneable<UISwitchDayImages>, public ISwitcherDayOrNight {
 public:
  // Scene-configured.
  engine::Color _dayColor = engine::Color::White();
  engine::Color _nightColor = engine::Color::White();
  std::vector<engine::Handle<engine::Image>> _images;

  // Replaces both colours; the images keep their colour until the next SwitchDayOrNight.
  void SetColors(engine::Color day, engine::Color night);
  void SwitchDayOrNight(bool isDay) override;

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_images); }
};
