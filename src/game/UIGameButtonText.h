#pragma once
// An answer button of the picture view: a country name on a button face (blocking and the click report come
// from UIAnswerButton).
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/UIAnswerButton.h"

class UIGameButtonText final : public engine::Cloneable<UIGameButtonText, UIAnswerButton> {
 public:
  // Scene-configured: the answer.
  engine::Handle<engine::Text> _text;

  // Unblocks the button and shows `text`.
  void Setup(const std::string& text);

  void RemapReferences(const engine::CloneMap& map) override;
};
