#pragma once
// Sizes a flag picture to its own proportions (flags run from 0.82 to 2.55 times as wide as high) within
// its parent's rectangle, less a padding and no larger than a largest size, so that the ring of the flag
// frame, a child stretched just outside the picture, hugs the flag itself and not an empty box. Without a
// picture (or with the image switched off) the frame hides as well. Re-fitted whenever the picture or the
// parent's size changes.
#include <memory>

#include "engine/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

class UIFlagFit final : public engine::Cloneable<UIFlagFit> {
 public:
  // Scene-configured: the flag image (this object's when not set), its frame, the space kept free inside
  // the parent at every side, and the largest size of the picture (0: unbounded on that axis).
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::SceneObject> _frame;
  float Padding = 0;
  engine::Vector2 MaxSize{0, 0};
  // Scene-configured: how much the largest size grows for each unit the parent is taller than `GrowFrom`,
  // so that a tall screen's flag may be larger than a phone's while a phone's stays as it was drawn.
  engine::Vector2 Growth{0, 0};
  float GrowFrom = 0;

  // Fits the picture now.
  void Fit();

  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Sprite* _fittedSprite = nullptr;
  engine::Vector2 _fittedFor{-1, -1};
  bool _fittedShown = false;
};
