#pragma once
// Base of the two question views of the game window: the component through which the flag game mode shows
// a question, blocks a wrong button and shows or hides the view. The base shows nothing and blocks nothing;
// the picture view and the name view fill in Setup and BlockButton. Views are scene objects of the game
// window, kept (with their question, handler and blocked buttons) while hidden.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "quiz/IGameView.h"

class GameView : public engine::Cloneable<GameView>, public IGameView {
 public:
  void Setup(const std::string& question, const std::vector<std::string>& answerQuestions,
             std::function<void(int)> onClickButtonQuestion) override {}
  void BlockButton(int index) override {}
  [[nodiscard]] int GetMaxAnswers() override { return 4; }
  // Shows or hides the view's own scene object.
  void Show(bool show) final;
};
