#pragma once
// Base of the two question views of the game window: the component through which the flag game mode shows
// a question, blocks a wrong button and shows or hides the view. The base keeps what both views share: the
// handler of the question shown, the wiring of the answer buttons, which button was clicked, and blocking
// one. It has no buttons of its own, so it shows nothing and blocks nothing; the picture view and the name
// view fill in Setup and name their buttons. Views are scene objects of the game window, kept (with their
// question, handler and blocked buttons) while hidden.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/UIAnswerButton.h"
#include "quiz/IGameView.h"

class GameView : public engine::Cloneable<GameView>, public IGameView {
 public:
  void Setup(const std::string& question, const std::vector<std::string>& answerQuestions,
             std::function<void(int)> onClickButtonQuestion) override {}
  // Blocks the answer button at `index`; an index without a button is ignored.
  void BlockButton(int index) override;
  // Lights the answer button at `index` as the right one and puts the others out; -1 puts all out.
  void MarkRight(int index) override;
  [[nodiscard]] int GetMaxAnswers() override { return 4; }
  // Shows or hides the view's own scene object.
  void Show(bool show) final;

  // Passes the position of the answer button whose scene object is `button` (-1 when none) to the handler
  // of the question shown.
  void ClickGameButton(engine::SceneObject& button);

  // Wires every answer button's clicks to ClickGameButton.
  void Start() override;

 protected:
  // The view's answer buttons in index order (null where one is missing).
  [[nodiscard]] virtual std::vector<UIAnswerButton*> AnswerButtons() const { return {}; }
  // The handler of the question shown; Setup replaces it.
  std::function<void(int)> _onClickButton;
};

// The answer buttons behind a view's list of handles, in the same order.
template <class B>
[[nodiscard]] std::vector<UIAnswerButton*> AnswerButtonsOf(const std::vector<engine::Handle<B>>& buttons) {
  std::vector<UIAnswerButton*> out;
  out.reserve(buttons.size());
  for (const auto& button : buttons) out.push_back(button.Get());
  return out;
}
