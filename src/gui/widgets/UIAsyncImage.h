#pragma once
// Holds an image and shows the picture it is given: the flag of the picture question.
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

class UIAsyncImage final : public engine::Cloneable<UIAsyncImage> {
 public:
  // Scene-configured; when not set, the image of the widget's own object.
  engine::Handle<engine::Image> _image;

  // Shows `spr` at once; a null sprite leaves the image empty.
  void Setup(std::shared_ptr<engine::Sprite> spr);

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_image); }

 private:
  void FindImage();
};
