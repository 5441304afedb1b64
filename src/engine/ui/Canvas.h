#pragma once
// The surface that UI is drawn on. A canvas on a root object sizes that object's rectangle to the canvas size
// (the viewport divided by its scaler's factor), centred, so canvas space has its origin at the bottom-left
// corner with y up. Canvases draw in order of SortingOrder, then hierarchy order (persistent objects first,
// then the active scene); the one drawn last is on top and gets the pointer first.
#include <vector>

#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class Canvas : public Cloneable<Canvas> {
 public:
  int SortingOrder = 0;
  // A canvas below another one draws with its parent unless it overrides sorting; then it is sorted on its
  // own SortingOrder like a root canvas.
  bool OverrideSorting = false;

  [[nodiscard]] bool IsRootCanvas() const;
  // Viewport pixels per canvas unit (the factor of the scaler on this object, 1 without one).
  [[nodiscard]] float ScaleFactor() const;
  // Canvas size in canvas units.
  [[nodiscard]] Vector2 Size() const;
  // Sizes the root rectangle to the canvas size now (done every frame and when enabled).
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Canvases that draw on their own, shown and enabled, in drawing order (bottom first).
  [[nodiscard]] static std::vector<Canvas*> SortedCanvases();
  // Refreshes every root canvas (the platform calls this when the window changes).
  static void RefreshAll();

  // A point of this canvas (canvas space, y up) in window pixels (origin top-left, y down), and back.
  [[nodiscard]] Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screenPixel) const;

  // The canvas whose units scripts and dumps use: the first shown root canvas with a scaler (the active scene
  // first, then persistent objects), or null.
  [[nodiscard]] static Canvas* Reference();
  // Reference-canvas units with the origin at the top-left and y down, to window pixels, and back. Without a
  // reference canvas a default scaler (1080 x 1920, matching width) stands in.
  [[nodiscard]] static Vector2 ReferencePointToScreen(Vector2 point);
  [[nodiscard]] static Vector2 ScreenToReferencePoint(Vector2 screenPixel);
};

}  // namespace engine
