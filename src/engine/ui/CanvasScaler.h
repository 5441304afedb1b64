#pragma once
// Scales a root canvas with the screen: the canvas keeps the reference resolution's width (match 0), its
// height (match 1) or a blend in between, measured on a logarithmic scale.
#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class CanvasScaler : public Cloneable<CanvasScaler> {
 public:
  Vector2 ReferenceResolution{1080, 1920};
  float MatchWidthOrHeight = 0;

  // Viewport pixels per canvas unit for a viewport of `screen` pixels.
  [[nodiscard]] float ScaleFactor(Vector2 screen) const;
  [[nodiscard]] static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
  // The canvas size for the current screen.
  [[nodiscard]] Vector2 CanvasSize() const;

  // The canvas size (canvas units) of the nearest canvas with a scaler at or above `object`; without one,
  // the size of the default scaler.
  [[nodiscard]] static Vector2 CanvasSizeOf(const SceneObject& object);
  // That canvas's object, or null.
  [[nodiscard]] static SceneObject* ScaledCanvasOf(const SceneObject& object);

  void Awake() override;
};

}  // namespace engine
