/*
 * Recomputes position and size from the margins and the current canvas on every Refresh, whether
 * it comes from Start, the debug flag or the timer in Update.
 */
#include "gui/widgets/UISetSizeComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"
#include "engine/ui/CanvasScaler.h"

namespace {
constexpr float RefitPeriod = 0.5f;
}

void UISetSizeComponent::Start() {
  Refresh();
}

void UISetSizeComponent::Update() {
  if (_debugView) {
    _debugView = false;
    Refresh();
  }
  _time += engine::Time::DeltaTime();
  if (_time >= RefitPeriod) {
    _time = 0;
    Refresh();
  }
}

void UISetSizeComponent::Refresh() {
  const engine::Vector2 canvas = engine::CanvasScaler::CanvasSizeOf(Owner());
  engine::RectTransform& t = Owner().Transform();
  t.SetLocalPosition(engine::Vector3{static_cast<float>(Right), static_cast<float>(-Up), 0});
  // On a canvas 1920 high, Up 100 and Bottom 50 leave a panel 1770 high.
  t.SetSize(canvas.x - static_cast<float>(Right + Left), canvas.y - static_cast<float>(Up + Bottom));
}
