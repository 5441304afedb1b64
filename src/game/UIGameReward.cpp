#include "game/UIGameReward.h"

#include <string>

void UIGameReward::SetText(int reward) {
  if (engine::Text* text = _rewardText.Get()) text->SetText(std::to_string(reward));
}
