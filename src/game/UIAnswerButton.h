#pragma once
// What the answer buttons of both question views share: an overlay with a mark that covers the button while
// it is blocked after a wrong answer, and the click reported to the view. A blocked button keeps its pressed
// look and sound but reports no click. The view owns the handler it reports to; the subclasses show the
// answer (a name or a flag).
#include <functional>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "gui/widgets/UIButton.h"

class UIAnswerButton : public engine::Cloneable<UIAnswerButton, UIButton> {
 public:
  // Scene-configured: the overlay shown while blocked.
  engine::Handle<engine::SceneObject> _maskBlock;
  // Scene-configured: the overlay of the right answer (a green wash or ring and a check mark), hidden until
  // lit.
  engine::Handle<engine::SceneObject> _maskRight;
  // Set by the view; called with the button's scene object for every click while not blocked.
  std::function<void(engine::SceneObject&)> OnClickGameButton;

  // Blocks or unblocks the button and shows or hides its overlay.
  void BlockButton(bool block);
  [[nodiscard]] bool IsBlocked() const { return _block; }
  // Shows or hides the right-answer overlay.
  void MarkRight(bool right);
  [[nodiscard]] bool IsMarkedRight() const;

  // The button's own set-up, then its clicks go through the blocking test.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ClickButton(engine::SceneObject& button);

  bool _block = false;
};
