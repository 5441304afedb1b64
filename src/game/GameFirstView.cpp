#include "game/GameFirstView.h"

#include "core/GameStaticData.h"
#include "engine/sys/Log.h"

void GameFirstView::Setup(const std::string& url, const std::vector<std::string>& buttonText,
                          std::function<void(int)> onActionQuestionButton) {
  _onClickButton = std::move(onActionQuestionButton);
  if (UIAsyncImage* image = _image.Get()) {
    std::shared_ptr<engine::Sprite> sprite = GameStaticData::GetSprite(url);
    const bool found = sprite != nullptr;
    image->Setup(std::move(sprite));
    // An image without a sprite draws as a plain rectangle: a missing flag leaves the place empty instead.
    if (engine::Image* graphic = image->_image.Get()) graphic->SetEnabled(found);
  }
  for (std::size_t i = 0; i < _gameButton.size(); ++i) {
    UIGameButtonText* button = _gameButton[i].Get();
    if (!button) continue;
    if (i < buttonText.size()) {
      button->Setup(buttonText[i]);
    } else {
      // Too few texts would read past the end; an empty button is the visible sign of the fault.
      engine::Log::Error("GameFirstView.Setup: no text for answer button " + std::to_string(i));
      button->Setup(std::string());
    }
  }
}

void GameFirstView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_gameButton);
}
