#include "gui/windows/UIGameInfoPrefab.h"

#include "core/GameStaticData.h"
#include "engine/scene/SceneObject.h"

void UIGameInfoPrefab::Setup(const std::string& url, const std::string& text) {
  if (engine::Image* image = _image.Get()) {
    image->Sprite = GameStaticData::GetSprite(url);
    // A missing picture leaves the place empty rather than a plain rectangle.
    image->SetEnabled(image->Sprite != nullptr);
  }
  if (engine::Text* label = _text.Get()) label->SetText(text);
  Show(true);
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
