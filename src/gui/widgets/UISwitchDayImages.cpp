/*
 * Start and later theme pushes share one path that gives every listed image the same colour,
 * passing over handles that yield no image.
 */
#include "gui/widgets/UISwitchDayImages.h"

void UISwitchDayImages::Start() {
  SwitchDayOrNight(IsDayTheme());
}

void UISwitchDayImages::SetColors(engine::Color day, engine::Color night) {
  _dayColor = day;
  _nightColor = night;
}

void UISwitchDayImages::SwitchDayOrNight(bool isDay) {
  const engine::Color color = isDay ? _dayColor : _nightColor;
  for (const auto& handle : _images) {
    if (engine::Image* image = handle.Get()) image->Color = color;
  }
}
