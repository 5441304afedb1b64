/*
 * Recolours up to three images on each theme push, skipping any whose handle yields nothing; until
 * the first push they keep the colours they had.
 */
#include "gui/widgets/UISliderControlColor.h"

void UISliderControlColor::SwitchDayOrNight(bool isDay) {
  const engine::Color back = isDay ? ColorBackgroundDay : ColorBackgroundNight;
  if (engine::Image* image = FullBackground.Get()) image->Color = back;
  if (engine::Image* image = Background.Get()) image->Color = back;
  if (engine::Image* image = Handle.Get()) image->Color = isDay ? ColorHandleDay : ColorHandleNight;
}

void UISliderControlColor::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Handle);
  map.Remap(Background);
  map.Remap(FullBackground);
}
