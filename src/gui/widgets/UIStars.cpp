#include "gui/widgets/UIStars.h"

#include "core/Helper.h"
#include "engine/scene/SceneObject.h"

void UIStars::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_imageStar);
  map.Remap(_stars);
}

void UIStars::SetMaxStars(int count) {
  if (count == static_cast<int>(_stars.size())) return;
  engine::Image* star = _imageStar.Get();
  if (!star) return;  // no template to build from
  star->Owner().SetActive(true);
  Clear();
  // Clear destroys the old clones at once; a template that was one of them (or lived under one) is gone now.
  star = _imageStar.Get();
  if (!star) return;
  const engine::Color unlit = IsDayTheme() ? _dayColor : _nightColor;
  _stars.emplace_back(star);
  while (static_cast<int>(_stars.size()) < count) {
    engine::Image* clone = Helper::Clone<engine::Image>(star->Owner(), nullptr);
    if (!clone) break;
    clone->SetNativeSize();
    _stars.emplace_back(clone);
  }
  const float s = _lengthSeparatedSpace;
  const float n = static_cast<float>(_stars.size());
  for (std::size_t i = 0; i < _stars.size(); ++i) {
    engine::Image* image = _stars[i].Get();
    if (!image) continue;
    const float c = s * (n - 1) * 0.5f - s * static_cast<float>(i);
    image->Transform().SetLocalPosition(_isHorizontal ? engine::Vector3{c, 0, 0} : engine::Vector3{0, c, 0});
    image->Color = unlit;
  }
}

void UIStars::SetActiveStars(int count) {
  _countActiveStars = count;
  const bool day = IsDayTheme();
  const engine::Color lit = day ? _colorStarActiveDay : _colorStarActiveNight;
  const engine::Color unlit = day ? _dayColor : _nightColor;
  for (std::size_t i = 0; i < _stars.size(); ++i) {
    if (engine::Image* image = _stars[i].Get()) image->Color = static_cast<int>(i) < count ? lit : unlit;
  }
}

void UIStars::Clear() {
  if (_stars.empty()) return;
  // The template (star 0) stays as it is; the clones go now, not at the end of the frame.
  for (std::size_t i = 1; i < _stars.size(); ++i) {
    if (engine::Image* image = _stars[i].Get()) engine::SceneObject::DestroyImmediate(&image->Owner());
  }
  _stars.clear();
}

void UIStars::SwitchDayOrNight(bool) {
  SetActiveStars(_countActiveStars);
}
