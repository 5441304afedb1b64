#pragma once
// The picture view: the flag of the asked country and four buttons with country names. It reports the
// position of the pressed button to the handler of the question it shows and knows nothing of right and
// wrong; a wrong button is blocked when the game mode says so.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/GameView.h"
#include "game/UIGameButtonText.h"
#include "gui/widgets/UIAsyncImage.h"

class GameFirstView final : public engine::Cloneable<GameFirstView, GameView> {
 public:
  // Scene-configured: the flag picture of the question, and the answer buttons in index order (four).
  engine::Handle<UIAsyncImage> _image;
  std::vector<engine::Handle<UIGameButtonText>> _gameButton;

  // Shows the flag named `url` and one text per button, unblocks every button and makes
  // `onActionQuestionButton` the handler of clicks. `buttonText` needs a text for every button; a missing one
  // leaves its button empty.
  // The names on the buttons again; the picture, the blocked buttons and the handler stay.
  void ShowTexts(const std::string& url, const std::vector<std::string>& buttonText) override;
  void Setup(const std::string& url, const std::vector<std::string>& buttonText,
             std::function<void(int)> onActionQuestionButton) override;
  // Has the sharp picture of the flag named `url` made ready for the question after the one on screen.
  void Prepare(const std::string& url) override;

  // Swaps the atlas's stand-in for the sharp picture once that is ready. All names of one question share one
  // size: each shrinks only as far as its own fit needs, and once they have been laid out the others follow
  // the smallest.
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  [[nodiscard]] std::vector<UIAnswerButton*> AnswerButtons() const override {
    return AnswerButtonsOf(_gameButton);
  }

 private:
  void ShowSharpPicture();
  void ShareNameSizes();

  std::string _awaitedPicture;  // shown from the atlas until its sharp picture is ready; empty when none
  // The largest size of the names as built, taken at the first Setup; each question starts from it.
  float _nameMaxSize = 0;
  bool _sizesShared = false;
  int _framesSinceSetup = 0;
};
