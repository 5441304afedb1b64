/*
 * Turns pointer positions into a value and the value into anchors for the fill and the handle.
 * Presses and drags go through MoveTo, which maps the point into the slide area and calls Set,
 * where clamping, rounding, redrawing and notification happen. The grab offset found at the press
 * is shared with the drags that follow.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

float Slider::NormalizedValue() const {
  // Avoids dividing by zero. A reversed range still works: from 10 to 0, the value 8 gives -2 /
  // -10 = 0.2.
  if (MaxValue == MinValue) return 0;
  return std::clamp((_value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(MinValue + (MaxValue - MinValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::Set(float value, bool notify) {
  // std::clamp needs ordered bounds, and MinValue may be the larger one.
  const float lo = std::min(MinValue, MaxValue);
  const float hi = std::max(MinValue, MaxValue);
  value = std::clamp(value, lo, hi);
  if (WholeNumbers) value = std::round(value);
  const bool changed = value != _value;
  _value = value;
  UpdateVisuals();
  // Called last, so a callback reading the slider sees the new value and visuals.
  if (changed && notify && OnValueChanged) OnValueChanged(_value);
}

SceneObject* Slider::SlideArea() const {
  if (SceneObject* h = HandleRect.Get(); h && h->Parent()) return h->Parent();
  if (SceneObject* f = FillRect.Get(); f && f->Parent()) return f->Parent();
  return &Owner();
}

float Slider::ValueAtPoint(Vector2 worldPoint) const {
  SceneObject* area = SlideArea();
  const Vector2 local = area->Transform().WorldMatrix().Inverse().Apply(worldPoint);
  const Rect r = area->Transform().GetRect();
  // In an area from x -100 with width 200, local x 50 gives 0.75, or 7.5 on a range of 0 to 10;
  // WholeNumbers is not applied here.
  const float t = r.width > 0 ? std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  return MinValue + (MaxValue - MinValue) * t;
}

void Slider::MoveTo(Vector2 worldPoint) {
  SceneObject* area = SlideArea();
  const Vector2 local = area->Transform().WorldMatrix().Inverse().Apply(worldPoint);
  const Rect r = area->Transform().GetRect();
  // An area without width leaves the value as it is.
  if (r.width <= 0) return;
  const float t = std::clamp((local.x - _grabOffset - r.x) / r.width, 0.0f, 1.0f);
  Set(MinValue + (MaxValue - MinValue) * t, true);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  if (!Interactable) return;
  // A press beside the knob must not inherit the offset of an earlier grab.
  _grabOffset = 0;
  // Grabbing the knob keeps it under the finger instead of jumping its centre to the press.
  if (SceneObject* handle = HandleRect.Get();
      handle && handle->ActiveInHierarchy() && handle->Transform().ContainsWorldPoint(eventData.position)) {
    SceneObject* area = SlideArea();
    const Matrix2D toArea = area->Transform().WorldMatrix().Inverse();
    const Vector2 press = toArea.Apply(eventData.position);
    const Rect hr = handle->Transform().GetRect();
    const Vector2 centre = toArea.Apply(handle->Transform().WorldMatrix().Apply(hr.Center()));
    // Pressing at 53 with the centre at 50 stores 3, which MoveTo subtracts, so the knob stays
    // put.
    _grabOffset = press.x - centre.x;
  }
  MoveTo(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (!Interactable) return;
  MoveTo(eventData.position);
}

void Slider::Awake() {
  // Brings the starting value into range and places the visuals without calling OnValueChanged.
  Set(_value, false);
}
void Slider::OnEnable() {
  UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
  map.Remap(FillRect);
  map.Remap(HandleRect);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (SceneObject* fill = FillRect.Get()) {
    RectTransform& ft = fill->Transform();
    ft.AnchorMin.x = 0;
    ft.AnchorMax.x = t;
  }
  if (SceneObject* handle = HandleRect.Get()) {
    RectTransform& ht = handle->Transform();
    ht.AnchorMin.x = t;
    ht.AnchorMax.x = t;
  }
}

}  // namespace engine
