/*
 * Finds the image on first need, so that Setup also works when it is called before Start.
 */
#include "gui/widgets/UIAsyncImage.h"

#include "engine/scene/SceneObject.h"

void UIAsyncImage::FindImage() {
  if (!_image) _image = Owner().GetComponent<engine::Image>();
}

void UIAsyncImage::Start() {
  FindImage();
}

void UIAsyncImage::Setup(std::shared_ptr<engine::Sprite> spr) {
  FindImage();
  if (engine::Image* image = _image.Get()) image->Sprite = std::move(spr);
}
