/*
 * Reads the canvas size and the rectangle's own, then sets both axes together; an unflagged axis
 * gets its present size back.
 */
#include "gui/widgets/UIFullScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

void UIFullScreen::Start() {
  const engine::Vector2 canvas = engine::CanvasScaler::CanvasSizeOf(Owner());
  engine::RectTransform& t = Owner().Transform();
  const engine::Vector2 size = t.Size();
  t.SetSize(FullHorizontal ? canvas.x : size.x, FullVertical ? canvas.y : size.y);
}
