#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blending on a log scale makes a screen twice as wide and half as high come out at factor 1 for match 0.5,
  // which a plain average of the two ratios would not.
  const float t = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactor(Vector2 screen) const {
  return ScaleFactor(screen, ReferenceResolution, MatchWidthOrHeight);
}

Vector2 CanvasScaler::CanvasSize() const {
  const Vector2 screen = Screen::Size();
  const float f = ScaleFactor(screen);
  return {screen.x / f, screen.y / f};
}

SceneObject* CanvasScaler::ScaledCanvasOf(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (o->GetComponent<CanvasScaler>() && o->GetComponent<Canvas>()) return const_cast<SceneObject*>(o);
  }
  return nullptr;
}

Vector2 CanvasScaler::CanvasSizeOf(const SceneObject& object) {
  if (SceneObject* canvas = ScaledCanvasOf(object)) return canvas->GetComponent<CanvasScaler>()->CanvasSize();
  return CanvasScaler{}.CanvasSize();
}

void CanvasScaler::Awake() {
  if (Canvas* canvas = Owner().GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace engine
