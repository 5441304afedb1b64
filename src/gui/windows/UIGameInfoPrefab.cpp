/*
 * Fills a list entry, tells taps from drags and keeps the entry active only while two separate
 * flags agree. Setup and Show set the listed flag, SetInView the other, and Apply combines them,
 * so neither undoes the other's choice.
 */
#include "gui/windows/UIGameInfoPrefab.h"

#include "core/GameStaticData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

void UIGameInfoPrefab::Setup(const std::string& url, const std::string& text) {
  if (engine::Image* image = _image.Get()) {
    image->Sprite = GameStaticData::GetSprite(url);
    // A missing picture leaves the place empty rather than a plain rectangle.
    image->SetEnabled(image->Sprite != nullptr);
  }
  if (engine::Text* label = _text.Get()) label->SetText(text);
  Show(true);
}

void UIGameInfoPrefab::OnPointerDown(const engine::PointerEventData&) {}

void UIGameInfoPrefab::OnPointerUp(const engine::PointerEventData& eventData) {
  const engine::Vector2 moved = eventData.position - eventData.pressPosition;
  // Squared lengths are compared, which needs no square root. A move of exactly the threshold is
  // already a drag: if it were 10, a move of (6, 8) gives 36 + 64 = 100 and is no tap.
  if (moved.x * moved.x + moved.y * moved.y >=
      engine::EventSystem::DragThreshold * engine::EventSystem::DragThreshold)
    return;
  if (OnTap) OnTap(*this);
}

void UIGameInfoPrefab::Show(bool show) {
  _listed = show;
  Apply();
}

void UIGameInfoPrefab::SetInView(bool inView) {
  if (_inView == inView) return;
  _inView = inView;
  Apply();
}

void UIGameInfoPrefab::Apply() {
  const bool active = _listed && _inView;
  if (Owner().ActiveSelf() != active) Owner().SetActive(active);
}

void UIGameInfoPrefab::SetPosition(engine::Vector3 pos) {
  _position = pos;
  Transform().SetLocalPosition(pos);
}

void UIGameInfoPrefab::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_text);
}
