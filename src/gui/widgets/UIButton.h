#pragma once
// Every tappable element: it shows a pressed look and plays its sound when the
// pointer goes down on it, and restores the raised look and reports a click
// through OnClick when that pointer is released, wherever the release is. An
// inactive button ignores both. Subclasses add labels, pictures, stars or
// blocking.
#include <functional>

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "gui/widgets/ESound.h"
#include "gui/widgets/ISwitcherDayOrNight.h"

class UIButtonShadow;
class UIButtonPushEffect;

class UIButton : public engine::Cloneable<UIButton>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public ISwitcherDayOrNight {
 public:
  // Scene-configured: the effect played on press; None for a silent button.
  ESound _soundOnClick = ESound::None;
  // Set by the owner; called with the button's scene object on release.
  std::function<void(engine::SceneObject&)> OnClick;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  // Stores the theme for the press overlay; nothing else changes on screen.
  void SwitchDayOrNight(bool isDay) override;
  // A press and release at once, as a key does: the pressed look, the sound and the click, all ignored
  // while the button is inactive.
  void Press();
  // The local position within the parent (grids place buttons through these).
  virtual void SetPosition(engine::Vector3 pos);
  [[nodiscard]] virtual engine::Vector3 GetPosition() const;

  // While inactive the button ignores presses and releases; owners show that
  // state themselves.
  void ActiveButton(bool active) { _activeButton = active; }
  [[nodiscard]] bool IsActiveButton() const { return _activeButton; }
  // Shows or hides the button's whole scene object.
  void Show(bool show);
  // Has the pressed look drawn ahead, hidden (engine::Platform::PrepareShown), and puts the button back
  // exactly as it was, with no sound: the frame of a press then draws it from what was made.
  void PreparePressedLook();

  [[nodiscard]] bool IsDay() const { return _isDay; }
  [[nodiscard]] UIButtonShadow* ButtonShadow() const { return _buttonShadow.Get(); }
  [[nodiscard]] UIButtonPushEffect* ButtonPushEffect() const { return _buttonPushEffect.Get(); }

  // Finds the companions that give the pressed look. Subclasses with a set-up
  // of their own run this first.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // The pressed look (and the sound) when `active`, the raised look otherwise.
  void ActiveShadow(bool active);

 private:
  engine::Handle<UIButtonShadow> _buttonShadow;
  engine::Handle<UIButtonPushEffect> _buttonPushEffect;
  bool _isDay = false;
  bool _activeButton = true;
};

// The position in `buttons` (handles or pointers to buttons, in order) of the button whose scene object is
// `clicked`, or -1 when none is. Button handlers receive the scene object; this is how an owner tells its
// buttons apart.
template <class Buttons>
[[nodiscard]] int IndexOfClicked(const Buttons& buttons, const engine::SceneObject& clicked) {
  int index = 0;
  for (const auto& button : buttons) {
    if (button && &button->Owner() == &clicked) return index;
    ++index;
  }
  return -1;
}
