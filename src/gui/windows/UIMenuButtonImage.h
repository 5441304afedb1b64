#pragma once
// A button of the selection windows that carries a star row: the region buttons and the game type buttons.
#include "engine/scene/Handle.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIStars.h"

class UIMenuButtonImage final : public engine::Cloneable<UIMenuButtonImage, UIButton> {
 public:
  // Scene-configured: the star row drawn on the button; may be absent (the info button).
  engine::Handle<UIStars> _stars;

  // A row of `countStars` stars, the first `countActiveStars` lit. Nothing without a star row.
  void Setup(int countStars, int countActiveStars);

  void RemapReferences(const engine::CloneMap& map) override;
};
