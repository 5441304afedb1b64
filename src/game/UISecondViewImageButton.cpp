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

void UISecondViewImageButton::MarkRight(bool right) {
  if (engine::SceneObject* mask = _maskRight.Get()) mask->SetActive(right);
}

bool UISecondViewImageButton::IsMarkedRight() const {
  const engine::SceneObject* mask = _maskRight.Get();
  return mask && mask->ActiveSelf();
}

void UISecondViewImageButton::BlockButton(bool block) {
  _block = block;
  if (engine::SceneObject* mask = _maskBlock.Get()) mask->SetActive(block);
}

void UISecondViewImageButton::Start() {
  UIButton::Start();
  OnClick = [this](engine::SceneObject& button) { ClickButton(button); };
}

void UISecondViewImageButton::ClickButton(engine::SceneObject& button) {
  if (_block) return;
  if (OnClickGameButton) OnClickGameButton(button);
}

void UISecondViewImageButton::RemapReferences(const engine::CloneMap& map) {
  UIButton::RemapReferences(map);
  map.Remap(_image);
  map.Remap(_maskBlock);
  map.Remap(_maskRight);
}
