#include "gui/windows/GameLoseWindow.h"

#include "ads/Admob.h"
#include "engine/scene/SceneObject.h"

void GameLoseWindow::Start() {
  if (UIButton* next = _continueButton.Get()) {
    next->OnClick = [](engine::SceneObject&) { Admob::ShowRewardVideo(); };
  }
  WireRepeatAndHome();
  // The ads service outlives this window (it belongs to the application root): the action holds a handle,
  // so that a reward arriving after the main scene is gone does nothing instead of reaching a dead window.
  Admob::AddActionForRewardVideo([self = engine::Handle<GameLoseWindow>(this)] {
    if (GameLoseWindow* window = self.Get()) window->OnRewarded();
  });
}

UIButton* GameLoseWindow::MainButton() const {
  UIButton* next = _continueButton.Get();
  if (next && next->Owner().ActiveInHierarchy() && next->IsActiveButton()) return next;
  return GameResultWindow::MainButton();
}

void GameLoseWindow::OnRewarded() {
  if (!IsShow() || !WindowManager) return;
  WindowManager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {_typeGame, _modeGame, "true"});
}

void GameLoseWindow::RemapReferences(const engine::CloneMap& map) {
  GameResultWindow::RemapReferences(map);
  map.Remap(_continueButton);
}
