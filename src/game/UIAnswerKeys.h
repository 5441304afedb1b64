#pragma once
// Keys 1 to 6 press the answer buttons of the question view it sits on, counted in reading order (rows
// from the top, left to right within a row), as a desktop player expects. Only shown buttons count, so the
// view that is hidden takes no keys; a blocked button takes the press as a tap and ignores it as a tap does.
#include <vector>

#include "engine/scene/Component.h"

class UIButton;

class UIAnswerKeys final : public engine::Cloneable<UIAnswerKeys> {
 public:
  // The shown answer buttons of the view in reading order.
  [[nodiscard]] std::vector<UIButton*> ButtonsInReadingOrder() const;

  void Update() override;
};
