#pragma once
// Colours the text label of its scene object for day or night. It relies on a theme watcher on the same
// object for changes and applies the current theme itself before its first frame.
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

class UIColorText final : public engine::Cloneable<UIColorText>, public ISwitcherDayOrNight {
 public:
  // Scene-configured.
  engine::Color _dayColor = engine::Color::White();
  engine::Color _nightColor = engine::Color::White();

  void SwitchDayOrNight(bool isDay) override;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_text); }

  [[nodiscard]] engine::Text* TextLabel() const { return _text.Get(); }

 private:
  void Apply(bool isDay);

  // Looked up before the first frame; pushes that come earlier are ignored.
  engine::Handle<engine::Text> _text;
};
