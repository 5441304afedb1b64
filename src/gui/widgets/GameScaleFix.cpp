/*
 * Once, at start, switches the canvas's scaler to match height alone when the canvas is lower than
 * 1920 units.
 */
#include "gui/widgets/GameScaleFix.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace {
constexpr float ReferenceHeight = 1920;
}

void GameScaleFix::Start() {
  engine::Canvas* canvas = _canvas.Get();
  if (!canvas) return;
  if (canvas->Size().y >= ReferenceHeight) return;
  if (auto* scaler = canvas->Owner().GetComponent<engine::CanvasScaler>()) {
    scaler->MatchWidthOrHeight = 1;
    canvas->Refresh();
  }
}
