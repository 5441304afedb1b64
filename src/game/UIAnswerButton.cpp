#include "game/UIAnswerButton.h"

void UIAnswerButton::BlockButton(bool block) {
  _block = block;
  if (engine::SceneObject* mask = _maskBlock.Get()) mask->SetActive(block);
}

void UIAnswerButton::MarkRight(bool right) {
  if (engine::SceneObject* mask = _maskRight.Get()) mask->SetActive(right);
}

bool UIAnswerButton::IsMarkedRight() const {
  const engine::SceneObject* mask = _maskRight.Get();
  return mask && mask->ActiveSelf();
}

void UIAnswerButton::Start() {
  UIButton::Start();
  OnClick = [this](engine::SceneObject& button) { ClickButton(button); };
}

void UIAnswerButton::ClickButton(engine::SceneObject& button) {
  if (_block) return;
  if (OnClickGameButton) OnClickGameButton(button);
}

void UIAnswerButton::RemapReferences(const engine::CloneMap& map) {
  UIButton::RemapReferences(map);
  map.Remap(_maskBlock);
  map.Remap(_maskRight);
}
