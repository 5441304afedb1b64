#pragma once
// A row or column of stars cloned from one template star (itself always the first star), the first few lit.
// The selection buttons show progress with it: SetMaxStars, then SetActiveStars.
#include <vector>

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

class UIStars final : public engine::Cloneable<UIStars>, public ISwitcherDayOrNight {
 public:
  // Scene-configured: unlit colours, spacing of the star centres, lit colours, direction and template.
  engine::Color _dayColor = engine::Color::White();
  engine::Color _nightColor = engine::Color::White();
  float _lengthSeparatedSpace = 74;
  engine::Color _colorStarActiveDay = engine::Color::White();
  engine::Color _colorStarActiveNight = engine::Color::White();
  bool _isHorizontal = false;
  engine::Handle<engine::Image> _imageStar;

  // Builds `count` stars, all unlit, centred on the parent's origin; star 0 is the rightmost (or the top).
  // Nothing changes when there are `count` stars already.
  void SetMaxStars(int count);
  // Lights the first `count` stars.
  void SetActiveStars(int count);
  // Removes every star but the template, at once.
  void Clear();
  // Re-colours for the theme in force (read from the switcher, as SetActiveStars does).
  void SwitchDayOrNight(bool isDay) override;

  [[nodiscard]] const std::vector<engine::Handle<engine::Image>>& Stars() const { return _stars; }
  [[nodiscard]] int ActiveStars() const { return _countActiveStars; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _countActiveStars = 0;
  std::vector<engine::Handle<engine::Image>> _stars;
};
