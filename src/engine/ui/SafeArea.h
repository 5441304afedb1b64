#pragma once
// Keeps a piece inside the screen's safe area, clear of a notch, rounded corners or the home indicator (the
// insets the platform reports, Screen::SafeInsets). A piece pinned to the top moves down by the top inset,
// one pinned to the bottom moves up by the bottom inset, and a piece stretched down its parent gives up both
// at its ends. It works from the rectangle the piece had when it woke, so with no insets the piece stays
// exactly where its builder put it; the insets are followed every frame (a phone turned round, a page
// resized).
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/sys/Screen.h"

namespace engine {

enum class SafeEdge {
  Top,     // moves down by the top inset
  Bottom,  // moves up by the bottom inset
  Both,    // its top edge down by the top inset and its bottom edge up by the bottom inset
};

class SafeAreaAnchor : public Cloneable<SafeAreaAnchor> {
 public:
  SafeEdge Edge = SafeEdge::Top;

  // Places the piece for `insets` (canvas units) from the rectangle it had when first placed.
  void Apply(const Insets& insets);
  // The insets of the piece's canvas now, in its units.
  [[nodiscard]] Insets CanvasInsets() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool _captured = false;
  Vector2 _position{};
  Vector2 _size{};
};

}  // namespace engine
