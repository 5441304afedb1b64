#pragma once
// The sign of where the player is in a long list: a thumb in a thin track beside the list, as long as the
// visible share of the list and placed where that share lies. Hidden while the whole list fits. It sits on
// the track; the thumb is a child of the track.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"

class UIScrollIndicator final : public engine::Cloneable<UIScrollIndicator> {
 public:
  // Scene-configured.
  engine::Handle<engine::ScrollRect> _scroll;
  engine::Handle<engine::SceneObject> _thumb;
  // The shortest thumb, as a share of the track, so that it stays easy to see on a very long list.
  float MinShare = 0.06f;

  // The thumb's extent along the track, 0 at the bottom and 1 at the top; {0, 0} when hidden.
  [[nodiscard]] engine::Vector2 ThumbSpan() const { return _span; }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Vector2 _span{-1, -1};
};
