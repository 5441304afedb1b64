#pragma once
// Small shared operations: rounding a count up, the count-down clock text, the comment stripper of the
// packed JSON texts, the pressed-button overlay colour, opening an address, and cloning templates.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/scene/SceneObject.h"

class Helper final {
 public:
  // `p` rounded up to a multiple of |q|; `q` must not be 0.
  [[nodiscard]] static int ToMod(int p, int q);
  // "59", "1:05", "10 09" (a blank instead of the colon when `drawDotted` is false).
  [[nodiscard]] static std::string ConvertSecToDottedTime(int time, bool drawDotted);
  // Drops everything from the first "//" on every line; every line ends with a line feed afterwards.
  [[nodiscard]] static std::string CheckJson(std::string_view lngResText);
  [[nodiscard]] static engine::Color GetColorShadow(bool isDay);
  static void GotoURL(std::string_view url);

  // Clones `model`; the clone goes under `parent` (if given) at scale 1 and position 0. Returns the clone's
  // component of type T, or null.
  template <class T>
  static T* Create(const engine::SceneObject& model, engine::SceneObject* parent) {
    engine::SceneObject* clone = engine::SceneObject::Instantiate(model, parent);
    if (!clone) return nullptr;
    clone->Transform().LocalScale = {1, 1, 1};
    clone->Transform().SetLocalPosition(engine::Vector3{0, 0, 0});
    return clone->GetComponent<T>();
  }

  // Clones `model` beside it (or under `parent`), at the model's local position and scale. Returns the
  // clone's component of type T, or null.
  template <class T>
  static T* Clone(const engine::SceneObject& model, engine::SceneObject* parent) {
    if (!parent) parent = model.Parent();
    engine::SceneObject* clone = engine::SceneObject::Instantiate(model, parent);
    if (!clone) return nullptr;
    clone->Transform().LocalScale = model.Transform().LocalScale;
    clone->Transform().SetLocalPosition(model.Transform().LocalPosition());
    return clone->GetComponent<T>();
  }
};
