#include "game/UISecondViewImageButton.h"

void UISecondViewImageButton::Setup(std::shared_ptr<engine::Sprite> spr) {
  BlockButton(false);
  MarkRight(false);
  if (engine::Image* image = _image.Get()) {
    // An image without a sprite draws as a plain rectangle, so a missing picture switches it off instead.
    image->SetEnabled(spr != nullptr);
    image->Sprite = std::move(spr);
  }
}

void UISecondViewImageButton::RemapReferences(const engine::CloneMap& map) {
  UIAnswerButton::RemapReferences(map);
  map.Remap(_image);
}
