#include "game/UIAnswerButton.h"

void UIAnswerButton::BlockButton(bool block) {
  _block = block;
  if (engine::SceneObject* mask = _maskBlock.Get()) mask->SetActive(block);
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
}
