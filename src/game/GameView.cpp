/*
 * Links answer buttons to the current question's handler by position: Start hooks the buttons, a
 * click is turned into an index, and marking and blocking use the same numbering.
 */
#include "game/GameView.h"

#include "engine/scene/SceneObject.h"

void GameView::MarkRight(int index) {
  const std::vector<UIAnswerButton*> buttons = AnswerButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->MarkRight(static_cast<int>(i) == index);
  }
}

void GameView::BlockButton(int index) {
  const std::vector<UIAnswerButton*> buttons = AnswerButtons();
  // Tested before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  if (UIAnswerButton* button = buttons[static_cast<std::size_t>(index)]) button->BlockButton(true);
}

void GameView::Show(bool show) {
  Owner().SetActive(show);
}

void GameView::ClickGameButton(engine::SceneObject& button) {
  const int index = IndexOfClicked(AnswerButtons(), button);
  // The handler may show the next question, which replaces `_onClickButton` while it runs: call a copy.
  if (std::function<void(int)> handler = _onClickButton) handler(index);
}

void GameView::Start() {
  for (UIAnswerButton* button : AnswerButtons()) {
    // The callback holds a bare `this`, so the view must outlive it.
    if (button) button->OnClickGameButton = [this](engine::SceneObject& b) { ClickGameButton(b); };
  }
}
