/*
 * Each frame turns the content height, view height and scroll position into a span of the track,
 * and touches the thumb only when that span differs from the last one applied.
 */
#include "gui/widgets/UIScrollIndicator.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

void UIScrollIndicator::Update() {
  engine::ScrollRect* scroll = _scroll.Get();
  engine::SceneObject* thumb = _thumb.Get();
  if (!scroll || !thumb) return;
  engine::SceneObject* content = scroll->Content.Get();
  engine::SceneObject* viewport = scroll->Viewport.Get() ? scroll->Viewport.Get() : &scroll->Owner();
  if (!content) return;
  const float contentHeight = content->Transform().WorldRect().height;
  const float viewHeight = viewport->Transform().WorldRect().height;
  engine::Vector2 span{0, 0};
  if (contentHeight > viewHeight && contentHeight > 0) {
    const float share = std::clamp(viewHeight / contentHeight, MinShare, 1.0f);
    // 1 at the start of the list (the top), 0 at its end.
    const float position = scroll->VerticalNormalizedPosition();
    // With a view of 500 over content of 2000 the share is 0.25: position 1 gives the span 0.75 to
    // 1, position 0 gives 0 to 0.25.
    const float bottom = position * (1 - share);
    span = {bottom, bottom + share};
  }
  // The initial {-1, -1} matches no computed span, so the first result is applied even when it is
  // the hidden {0, 0}.
  if (span == _span) return;
  _span = span;
  const bool shown = span.y > span.x;
  if (thumb->ActiveSelf() != shown) thumb->SetActive(shown);
  if (!shown) return;
  thumb->Transform().AnchorMin = {0, span.x};
  thumb->Transform().AnchorMax = {1, span.y};
  // Zero size delta and offset leave the thumb's rectangle exactly on its anchors.
  thumb->Transform().SizeDelta = {0, 0};
  thumb->Transform().AnchoredPosition = {0, 0};
}

void UIScrollIndicator::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_scroll);
  map.Remap(_thumb);
}
