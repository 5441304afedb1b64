#pragma once
// Keeps its object's bottom edge clear of the banner advertisement. The banner spans the screen's width at
// the standard banner's proportions, so its height in canvas units follows the canvas's width: 169 units on
// a phone's 1080-wide canvas, 225 on a tablet's 1440-wide one. The windows are laid out for a phone; this
// raises the bottom edge (of a stretched piece, whose top stays) or the whole piece (of a fixed one) when the
// banner needs more room, and puts it back when it needs less. The object's parent spans the canvas.
#include <optional>

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/sys/Screen.h"
#include "engine/ui/SafeArea.h"

class UIBannerClearance final : public engine::Cloneable<UIBannerClearance> {
 public:
  enum class EMode {
    Stretch,  // the bottom edge moves, the top edge stays
    Lift,     // the whole piece moves, its size stays
  };

  // Scene-configured: how the piece makes room, and how far above the banner's top its bottom edge stays.
  EMode _mode = EMode::Stretch;
  float _clearance = 24;
  // Scene-configured: also keep clear of the safe area's insets. The bottom edge then stays above whichever
  // is higher, the banner or the bottom inset (the banner itself is not moved by the inset); a piece kept
  // clear at its top (`Top`, `Both`) gives up the top inset there.
  std::optional<engine::SafeEdge> _safeEdge;
  // Scene-configured, for a lifted piece: how far below the parent's top edge (and below the top inset, when
  // the piece keeps clear of the safe area) its top edge may reach. A piece that would rise higher, lifted by
  // a tablet's taller banner or met by titles a notch pushed down, is scaled down about its bottom edge.
  std::optional<float> _ceiling;

  // The banner's height on a canvas `canvasWidth` units wide.
  [[nodiscard]] static float BannerHeight(float canvasWidth);

  // Takes the piece's rectangle as built as its design, and applies it for the canvas in force.
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  bool _captured = false;
  engine::Vector2 _position{};
  engine::Vector2 _size{};
  engine::Vector2 _appliedFor{-1, -1};  // the parent's size last applied for
  engine::Insets _insetsFor{};          // and the insets
  // and the settings above, which a builder sets after adding the component to a live object
  EMode _modeFor = EMode::Stretch;
  float _clearanceFor = -1;
  std::optional<engine::SafeEdge> _safeEdgeFor;
  std::optional<float> _ceilingFor;
};
