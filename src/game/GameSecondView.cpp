#include "game/GameSecondView.h"

#include "core/GameStaticData.h"
#include "engine/sys/Log.h"

void GameSecondView::Setup(const std::string& question, const std::vector<std::string>& answerImage,
                           std::function<void(int)> onActionQuestionButton) {
  _onClickButton = std::move(onActionQuestionButton);
  if (engine::Text* text = _questionText.Get()) text->SetText(question);
  for (std::size_t i = 0; i < answerImage.size(); ++i) {
    if (i >= _answerButtons.size()) {
      // More pictures than buttons would write past the end; the extra answers cannot be shown.
      engine::Log::Error("GameSecondView.Setup: " + std::to_string(answerImage.size()) + " pictures for " +
                         std::to_string(_answerButtons.size()) + " buttons");
      break;
    }
    if (UISecondViewImageButton* button = _answerButtons[i].Get())
      button->Setup(GameStaticData::GetSprite(answerImage[i]));
  }
}

void GameSecondView::BlockButton(int index) {
  if (index < 0 || index >= static_cast<int>(_answerButtons.size())) return;
  if (UISecondViewImageButton* button = _answerButtons[static_cast<std::size_t>(index)].Get())
    button->BlockButton(true);
}

void GameSecondView::ClickGameButton(engine::SceneObject& button) {
  int index = -1;
  for (std::size_t i = 0; i < _answerButtons.size(); ++i) {
    if (UISecondViewImageButton* b = _answerButtons[i].Get(); b && &b->Owner() == &button) {
      index = static_cast<int>(i);
      break;
    }
  }
  // The handler may show the next question, which replaces `_onClickButton` while it runs: call a copy.
  if (std::function<void(int)> handler = _onClickButton) handler(index);
}

void GameSecondView::Start() {
  for (auto& handle : _answerButtons) {
    if (UISecondViewImageButton* button = handle.Get())
      button->OnClickGameButton = [this](engine::SceneObject& b) { ClickGameButton(b); };
  }
}

void GameSecondView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_questionText);
  map.Remap(_answerButtons);
}
