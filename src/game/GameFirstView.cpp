#include "game/GameFirstView.h"

#include "core/GameStaticData.h"
#include "engine/sys/Log.h"

void GameFirstView::Setup(const std::string& url, const std::vector<std::string>& buttonText,
                          std::function<void(int)> onActionQuestionButton) {
  _onClickButton = std::move(onActionQuestionButton);
  _awaitedPicture.clear();
  if (UIAsyncImage* image = _image.Get()) {
    // The atlas is asked first: it writes the error line for a flag it lacks, and its picture stands in
    // while the sharp one is on its way.
    std::shared_ptr<engine::Sprite> sprite = GameStaticData::GetSprite(url);
    const bool found = sprite != nullptr;
    if (found) {
      if (std::shared_ptr<engine::Sprite> sharp = GameStaticData::GetQuestionSprite(url)) {
        sprite = std::move(sharp);
      } else {
        _awaitedPicture = url;
      }
    }
    image->Setup(std::move(sprite));
    // An image without a sprite draws as a plain rectangle: a missing flag leaves the place empty instead.
    if (engine::Image* graphic = image->_image.Get()) graphic->SetEnabled(found);
  }
  for (std::size_t i = 0; i < _gameButton.size(); ++i) {
    UIGameButtonText* button = _gameButton[i].Get();
    if (!button) continue;
    // Each name starts from the size as built; Update then makes them share the smallest fit.
    if (engine::Text* label = button->_text.Get()) {
      if (_nameMaxSize <= 0) _nameMaxSize = label->MaxSize;
      label->MaxSize = _nameMaxSize;
    }
    if (i < buttonText.size()) {
      button->Setup(buttonText[i]);
    } else {
      // Too few texts would read past the end; an empty button is the visible sign of the fault.
      engine::Log::Error("GameFirstView.Setup: no text for answer button " + std::to_string(i));
      button->Setup(std::string());
    }
  }
  _sizesShared = false;
  _framesSinceSetup = 0;
}

void GameFirstView::Update() {
  ShowSharpPicture();
  ShareNameSizes();
}

void GameFirstView::ShareNameSizes() {
  // The names are laid out when the frame of the Setup is drawn; their sizes are read on the frame after.
  if (_sizesShared || _framesSinceSetup++ < 1) return;
  float smallest = 0;
  bool pending = false;
  for (const auto& handle : _gameButton) {
    const UIGameButtonText* button = handle.Get();
    const engine::Text* label = button ? button->_text.Get() : nullptr;
    if (!label || label->GetText().empty()) continue;
    const float size = label->RenderedFontSize();
    if (size <= 0)
      pending = true;  // not laid out yet
    else if (smallest <= 0 || size < smallest)
      smallest = size;
  }
  if (pending || smallest <= 0) return;
  for (const auto& handle : _gameButton) {
    UIGameButtonText* button = handle.Get();
    if (engine::Text* label = button ? button->_text.Get() : nullptr) label->MaxSize = smallest;
  }
  _sizesShared = true;
}

void GameFirstView::Prepare(const std::string& url) {
  GameStaticData::PrepareQuestionSprite(url);
}

void GameFirstView::ShowSharpPicture() {
  if (_awaitedPicture.empty()) return;
  std::shared_ptr<engine::Sprite> sharp = GameStaticData::GetQuestionSprite(_awaitedPicture);
  if (!sharp) return;
  _awaitedPicture.clear();
  if (UIAsyncImage* image = _image.Get()) image->Setup(std::move(sharp));
}

void GameFirstView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_gameButton);
}

void GameFirstView::ShowTexts(const std::string&, const std::vector<std::string>& buttonText) {
  for (std::size_t i = 0; i < _gameButton.size() && i < buttonText.size(); ++i) {
    if (UIGameButtonText* button = _gameButton[i].Get()) {
      if (engine::Text* label = button->_text.Get()) label->SetText(buttonText[i]);
    }
  }
}
