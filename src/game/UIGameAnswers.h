#pragma once
// The question count of the heads-up display: the question on screen and the run's length, as 12/50.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

class UIGameAnswers final : public engine::Cloneable<UIGameAnswers> {
 public:
  // Scene-configured.
  engine::Handle<engine::Text> _answersText;

  // Shows `curAnswers`/`maxAnswers`, with no spaces.
  void SetText(int maxAnswers, int curAnswers);

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_answersText); }
};
