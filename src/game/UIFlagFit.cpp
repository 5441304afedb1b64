#include "game/UIFlagFit.h"

#include <algorithm>

void UIFlagFit::Start() {
  if (!_image) _image = Owner().GetComponent<engine::Image>();
  Fit();
}

void UIFlagFit::Fit() {
  engine::Image* image = _image.Get();
  engine::SceneObject* parent = Owner().Parent();
  const bool shown = image && image->Enabled() && image->Sprite;
  _fittedSprite = image ? image->Sprite.get() : nullptr;
  _fittedShown = shown;
  _fittedFor = parent ? parent->Transform().Size() : engine::Vector2{};
  if (engine::SceneObject* frame = _frame.Get()) frame->SetActive(shown);
  if (!shown || !parent) return;

  engine::Vector2 box{std::max(0.0f, _fittedFor.x - 2 * Padding), std::max(0.0f, _fittedFor.y - 2 * Padding)};
  const float taller = std::max(0.0f, _fittedFor.y - GrowFrom);
  if (MaxSize.x > 0) box.x = std::min(box.x, MaxSize.x + Growth.x * taller);
  if (MaxSize.y > 0) box.y = std::min(box.y, MaxSize.y + Growth.y * taller);
  const engine::Vector2 natural = image->Sprite->Size();
  if (natural.x <= 0 || natural.y <= 0) return;
  const float scale = std::min(box.x / natural.x, box.y / natural.y);
  Transform().SetSize(natural.x * scale, natural.y * scale);
}

void UIFlagFit::Update() {
  engine::Image* image = _image.Get();
  engine::SceneObject* parent = Owner().Parent();
  const bool shown = image && image->Enabled() && image->Sprite;
  if ((image ? image->Sprite.get() : nullptr) != _fittedSprite || shown != _fittedShown ||
      (parent && !(parent->Transform().Size() == _fittedFor)))
    Fit();
}

void UIFlagFit::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_frame);
}
