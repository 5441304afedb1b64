/*
 * Makes a button look pressed or raised by swapping two offsets between its shadow and its face.
 * PushButton has no effect until Start has found the shadow.
 */
#include "gui/widgets/UIButtonShadow.h"

#include "engine/scene/SceneObject.h"

void UIButtonShadow::Start() {
  _shadow = Owner().GetComponent<engine::Shadow>();
  if (!_pressImage) _pressImage = &Owner();
}

void UIButtonShadow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_pressImage);
  map.Remap(_shadow);
}

void UIButtonShadow::PushButton(bool down) {
  engine::Shadow* shadow = _shadow.Get();
  if (!shadow) return;
  shadow->EffectDistance = down ? _buttonDownSetting : _buttonUpSetting;
  // The two settings swap roles between the shadow and the face.
  if (engine::SceneObject* face = _pressImage.Get()) {
    // With the default settings a press puts the face at (5, -5) and the shadow at (0, 0).
    const engine::Vector2 to = down ? _buttonUpSetting : _buttonDownSetting;
    face->Transform().SetLocalPosition(engine::Vector3{to.x, to.y, 0});
  }
}
