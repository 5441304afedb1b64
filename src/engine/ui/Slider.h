#pragma once
// A horizontal slider: a value between MinValue and MaxValue, shown by a fill rectangle and a handle, set by
// pressing or dragging the pointer along the slider. FillRect and HandleRect are anchored by the value within
// their parents (the fill's right edge and the handle's centre move from the left edge to the right edge).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class SceneObject;

class Slider : public Cloneable<Slider>, public IPointerDownHandler, public IDragHandler {
 public:
  float MinValue = 0;
  float MaxValue = 1;
  bool WholeNumbers = false;
  // The filled part, anchored from the left of its parent to the value.
  Handle<SceneObject> FillRect;
  // The knob, anchored at the value within its parent (the slide area).
  Handle<SceneObject> HandleRect;
  // Called with the new value whenever it changes through SetValue or the pointer.
  std::function<void(float)> OnValueChanged;
  // False: the pointer does not move the slider.
  bool Interactable = true;

  [[nodiscard]] float Value() const { return _value; }
  // Clamps to the range (and rounds for whole numbers); calls OnValueChanged when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range.
  [[nodiscard]] float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  // The value the pointer at `worldPoint` (canvas space) stands for, ignoring any grab offset.
  [[nodiscard]] float ValueAtPoint(Vector2 worldPoint) const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  [[nodiscard]] bool UseDragThreshold() const override { return false; }

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

  // Places FillRect and HandleRect for the current value.
  void UpdateVisuals();

 private:
  void Set(float value, bool notify);
  void MoveTo(Vector2 worldPoint);
  [[nodiscard]] SceneObject* SlideArea() const;
  float _value = 0;
  float _grabOffset = 0;  // canvas units along the slide area, from the handle centre
};

}  // namespace engine
