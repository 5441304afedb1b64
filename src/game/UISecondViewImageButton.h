#pragma once
// An answer button of the name view: a flag picture on a button face, and an overlay with a mark that covers
// the button while it is blocked after a wrong answer. A blocked button keeps its pressed look and sound but
// reports no click. The name view owns the handler it reports to.
#include <functional>
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "gui/widgets/UIButton.h"

class UISecondViewImageButton final : public engine::Cloneable<UISecondViewImageButton, UIButton> {
 public:
  // Scene-configured: the answer picture, and the overlay shown while blocked.
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::SceneObject> _maskBlock;
  // Scene-configured: the overlay of the right answer (a green wash and a check mark), hidden until lit.
  engine::Handle<engine::SceneObject> _maskRight;
  // Set by the view; called with the button's scene object for every click while not blocked.
  std::function<void(engine::SceneObject&)> OnClickGameButton;

  // Unblocks the button and shows `spr`. Without a picture the image is left empty (not drawn), rather than
  // showing as a blank rectangle.
  void Setup(std::shared_ptr<engine::Sprite> spr);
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
