/*
 * Passes star counts to the button's row, the total first and then how many of them are lit.
 */
#include "gui/windows/UIMenuButtonImage.h"

void UIMenuButtonImage::Setup(int countStars, int countActiveStars) {
  UIStars* stars = _stars.Get();
  if (!stars) return;
  stars->SetMaxStars(countStars);
  stars->SetActiveStars(countActiveStars);
}

void UIMenuButtonImage::RemapReferences(const engine::CloneMap& map) {
  UIButton::RemapReferences(map);
  map.Remap(_stars);
}
