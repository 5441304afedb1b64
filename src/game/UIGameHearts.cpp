#include "game/UIGameHearts.h"

#include <algorithm>
#include <string>

void UIGameHearts::SetText(int maxHearts, int curHearts) {
  if (engine::Text* text = _heartsCountText.Get())
    text->SetText(curHearts < 1 ? std::string() : std::to_string(curHearts));
  if (engine::Image* heart = _heartBackground.Get()) {
    // A run with no hearts to start with would divide by zero.
    const float ratio = maxHearts > 0 ? static_cast<float>(curHearts) / static_cast<float>(maxHearts) : 0.0f;
    heart->FillAmount = std::clamp(ratio, 0.0f, 1.0f);
  }
}
