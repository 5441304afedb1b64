#include "gui/windows/GameLoseWindow.h"

#include "ads/Admob.h"
#include "engine/scene/SceneObject.h"

void GameLoseWindow::Start() {
  if (UIButton* next = _continueButton.Get()) {
    next->OnClick = [this](engine::SceneObject&) { OnContinue(); };
  }
  WireRepeatAndHome();
  // The ads service outlives this window (it belongs to the application root): the action holds a handle,
  // so that a reward arriving after the main scene is gone does nothing instead of reaching a dead window.
  Admob::AddActionForRewardVideo([self = engine::Handle<GameLoseWindow>(this)] {
    if (GameLoseWindow* window = self.Get()) window->OnRewarded();
  });
}

void GameLoseWindow::ShowResult() {
  // A video that failed earlier is asked for again, so that the continue can come back.
  if (!Admob::IsRewardVideoReady()) Admob::RetryRewardVideo();
  ShowResultAhead();
}

void GameLoseWindow::ShowResultAhead() {
  const bool byTime = LostByTime();
  if (Localized* reason = _reasonLabel.Get()) reason->SetKey(byTime ? "time_up" : "no_hearts");
  if (Localized* offer = _offerLabel.Get()) offer->SetKey(byTime ? "continue_offer_time" : "continue_offer");
  ShowAvailable(Admob::IsRewardVideoReady());
}

void GameLoseWindow::Update() {
  GameResultWindow::Update();
  const bool ready = Admob::IsRewardVideoReady();
  if (ready != _available) ShowAvailable(ready);
}

void GameLoseWindow::ShowAvailable(bool available) {
  _available = available;
  if (engine::SceneObject* cover = _continueUnavailable.Get()) cover->SetActive(!available);
}

void GameLoseWindow::OnContinue() {
  if (Admob::IsRewardVideoReady()) {
    Admob::ShowRewardVideo();
    return;
  }
  // Nothing to show: try for a fresh video; the button lights up when one has loaded.
  Admob::RetryRewardVideo();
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
  map.Remap(_reasonLabel);
  map.Remap(_offerLabel);
  map.Remap(_continueUnavailable);
}
