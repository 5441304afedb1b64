#pragma once
// An answer button of the name view: a flag picture on a button face (blocking and the click report come
// from UIAnswerButton).
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "game/UIAnswerButton.h"

class UISecondViewImageButton final : public engine::Cloneable<UISecondViewImageButton, UIAnswerButton> {
 public:
  // Scene-configured: the answer picture.
  engine::Handle<engine::Image> _image;

  // Unblocks the button and shows `spr`. Without a picture the image is left empty (not drawn), rather than
  // showing as a blank rectangle.
  void Setup(std::shared_ptr<engine::Sprite> spr);

  void RemapReferences(const engine::CloneMap& map) override;
};
