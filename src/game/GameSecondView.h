#pragma once
// The name view: the name of the asked country and six buttons with flag pictures. It reports the position of
// the pressed button to the handler of the question it shows and knows nothing of right and wrong; a wrong
// button is blocked when the game mode says so.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/GameView.h"
#include "game/UISecondViewImageButton.h"

class GameSecondView final : public engine::Cloneable<GameSecondView, GameView> {
 public:
  // Scene-configured: the country name of the question, and the answer buttons in index order (six).
  engine::Handle<engine::Text> _questionText;
  std::vector<engine::Handle<UISecondViewImageButton>> _answerButtons;

  // Shows `question` and the flags named in `answerImage`, one per button in order, unblocks the buttons it
  // fills and makes `onActionQuestionButton` the handler of clicks. Pictures beyond the last button are
  // dropped with an error line.
  // The name asked for again; the pictures, the blocked buttons and the handler stay.
  void ShowTexts(const std::string& question, const std::vector<std::string>& answerImage) override;
  void Setup(const std::string& question, const std::vector<std::string>& answerImage,
             std::function<void(int)> onActionQuestionButton) override;
  [[nodiscard]] int GetMaxAnswers() override { return 6; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  [[nodiscard]] std::vector<UIAnswerButton*> AnswerButtons() const override {
    return AnswerButtonsOf(_answerButtons);
  }
};
