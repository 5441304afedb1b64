#include "game/UIGameButtonText.h"

void UIGameButtonText::Setup(const std::string& text) {
  BlockButton(false);
  MarkRight(false);
  if (engine::Text* label = _text.Get()) label->SetText(text);
}

void UIGameButtonText::MarkRight(bool right) {
  if (engine::SceneObject* mask = _maskRight.Get()) mask->SetActive(right);
}

bool UIGameButtonText::IsMarkedRight() const {
  const engine::SceneObject* mask = _maskRight.Get();
  return mask && mask->ActiveSelf();
}

void UIGameButtonText::BlockButton(bool block) {
  _block = block;
  if (engine::SceneObject* mask = _maskBlock.Get()) mask->SetActive(block);
}

void UIGameButtonText::Start() {
  UIButton::Start();
  OnClick = [this](engine::SceneObject& button) { ClickButton(button); };
}

void UIGameButtonText::ClickButton(engine::SceneObject& button) {
  if (_block) return;
  if (OnClickGameButton) OnClickGameButton(button);
}

void UIGameButtonText::RemapReferences(const engine::CloneMap& map) {
  UIButton::RemapReferences(map);
  map.Remap(_text);
  map.Remap(_maskBlock);
  map.Remap(_maskRight);
}
