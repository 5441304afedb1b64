#include "game/UIAnswerKeys.h"

#include <algorithm>
#include <cmath>

#include "ads/Admob.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "gui/widgets/UIButton.h"

namespace {

constexpr int KeyCount = 6;

}  // namespace

std::vector<UIButton*> UIAnswerKeys::ButtonsInReadingOrder() const {
  std::vector<UIButton*> buttons = Owner().GetComponentsInChildren<UIButton>();
  std::vector<std::pair<engine::Rect, UIButton*>> placed;
  placed.reserve(buttons.size());
  for (UIButton* button : buttons) placed.emplace_back(button->Owner().Transform().WorldRect(), button);
  // Buttons whose tops lie within half a button of each other share a row; y grows upwards.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    const float rowTolerance = std::min(a.first.height, b.first.height) / 2;
    const float topA = a.first.y + a.first.height;
    const float topB = b.first.y + b.first.height;
    if (std::fabs(topA - topB) > rowTolerance) return topA > topB;
    return a.first.x < b.first.x;
  });
  std::vector<UIButton*> ordered;
  ordered.reserve(placed.size());
  for (const auto& entry : placed) ordered.push_back(entry.second);
  return ordered;
}

void UIAnswerKeys::Update() {
  if (Admob::IsVideoOnScreen()) return;
  for (int n = 1; n <= KeyCount; ++n) {
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + n);
    if (!engine::Input::GetKeyDown(key)) continue;
    const std::vector<UIButton*> buttons = ButtonsInReadingOrder();
    if (n > static_cast<int>(buttons.size())) continue;
    if (!engine::Input::UseKeyDown(key)) continue;
    buttons[static_cast<std::size_t>(n - 1)]->Press();
    return;  // the press may show the next question: one answer a frame
  }
}
