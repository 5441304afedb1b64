#pragma once
// The drop-shadow half of a button's pressed look: raised, the shadow shows
// beside the face; pressed, the shadow collapses and the face moves onto the
// place where the shadow was.
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Shadow.h"

class UIButtonShadow final : public engine::Cloneable<UIButtonShadow> {
 public:
  // Scene-configured: the shadow offset when raised (also where the face goes
  // when pressed), and the shadow offset when pressed (also the face's rest
  // position).
  engine::Vector2 _buttonUpSetting{5, -5};
  engine::Vector2 _buttonDownSetting{0, 0};
  // Scene-configured: what moves when pressed; this object when not set.
  engine::Handle<engine::SceneObject> _pressImage;

  // Pressed look when `down`, raised look otherwise. Does nothing at all
  // without a shadow effect.
  void PushButton(bool down);

  [[nodiscard]] engine::Shadow* ShadowEffect() const { return _shadow.Get(); }

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Handle<engine::Shadow> _shadow;
};
