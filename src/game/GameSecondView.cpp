/*
 * Puts one question on screen as a label and a set of picture buttons: Setup replaces the handler,
 * label and pictures together, while ShowTexts rewrites the label alone.
 */
#include "game/GameSecondView.h"

#include "core/GameStaticData.h"
#include "engine/sys/Log.h"

void GameSecondView::Setup(const std::string& question, const std::vector<std::string>& answerImage,
                           std::function<void(int)> onActionQuestionButton) {
  _onClickButton = std::move(onActionQuestionButton);
  if (engine::Text* text = _questionText.Get()) text->SetText(question);
  // Counts pictures, not buttons: with four pictures for six buttons, the last two are left as
  // they were.
  for (std::size_t i = 0; i < answerImage.size(); ++i) {
    if (i >= _answerButtons.size()) {
      // More pictures than buttons would write past the end; the extra answers cannot be shown.
      engine::Log::Error("GameSecondView.Setup: " + std::to_string(answerImage.size()) + " pictures for " +
                         std::to_string(_answerButtons.size()) + " buttons");
      break;
    }
    // An empty handle is skipped without shifting the pictures after it.
    if (UISecondViewImageButton* button = _answerButtons[i].Get())
      button->Setup(GameStaticData::GetSprite(answerImage[i]));
  }
}

void GameSecondView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_questionText);
  map.Remap(_answerButtons);
}

void GameSecondView::ShowTexts(const std::string& question, const std::vector<std::string>&) {
  if (engine::Text* text = _questionText.Get()) text->SetText(question);
}
