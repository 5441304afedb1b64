#pragma once
// Shown after a run lost to hearts or time, with its score: plays the loss sound and offers to continue the
// same run after a rewarded video, a new run of the same game type and region, and the way home. Its
// illustration follows the theme.
#include "gui/windows/GameResultWindow.h"

class GameLoseWindow final : public engine::Cloneable<GameLoseWindow, GameResultWindow> {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _continueButton;

  // Wires the buttons and registers the continue action with the ads service, once.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;
  // The continue while it is on offer (shown and taking presses), else a new run.
  [[nodiscard]] UIButton* MainButton() const override;

 protected:
  [[nodiscard]] ESound ResultSound() const override { return ESound::LoseSound; }

 private:
  // The reward of a watched video: the run goes on in the game window, if this window is still shown.
  void OnRewarded();
};
