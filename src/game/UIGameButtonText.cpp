#include "game/UIGameButtonText.h"

void UIGameButtonText::Setup(const std::string& text) {
  BlockButton(false);
  MarkRight(false);
  if (engine::Text* label = _text.Get()) label->SetText(text);
}

void UIGameButtonText::RemapReferences(const engine::CloneMap& map) {
  UIAnswerButton::RemapReferences(map);
  map.Remap(_text);
}
