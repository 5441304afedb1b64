#include "game/UIGameAnswers.h"

#include <string>

void UIGameAnswers::SetText(int maxAnswers, int curAnswers) {
  if (engine::Text* text = _answersText.Get())
    text->SetText(std::to_string(curAnswers) + "/" + std::to_string(maxAnswers));
}
