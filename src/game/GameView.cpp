#include "game/GameView.h"

#include "engine/scene/SceneObject.h"

void GameView::Show(bool show) {
  Owner().SetActive(show);
}
