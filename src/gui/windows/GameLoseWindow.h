#pragma once
// Shown after a run lost to hearts or time, with its score: plays the loss sound and offers to continue the
// same run after a rewarded video, a new run of the same game type and region, and the way home. Its
// illustration follows the theme.
#include "content/Localized.h"
#include "gui/windows/GameResultWindow.h"

class GameLoseWindow final : public engine::Cloneable<GameLoseWindow, GameResultWindow> {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _continueButton;
  // Scene-configured, optional: the title that says why the run ended, the line that says what a continue
  // gives (hearts, or more time after a loss by time), and the look of a continue that cannot be had now (a
  // grey cover with `continue_unavailable` over the button).
  engine::Handle<Localized> _reasonLabel;
  engine::Handle<Localized> _offerLabel;
  engine::Handle<engine::SceneObject> _continueUnavailable;

  // Whether the run ended by time (argument 3 of the last Setup).
  [[nodiscard]] bool LostByTime() const { return Argument(3) == "time"; }
  // Whether the continue is offered as available.
  [[nodiscard]] bool ContinueAvailable() const { return _available; }

  // Wires the buttons and registers the continue action with the ads service, once.
  void Start() override;
  // Follows the ads service: the continue becomes available when a video has loaded, and unavailable when
  // it failed.
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;
  // The continue while it is on offer (shown and taking presses), else a new run.
  [[nodiscard]] UIButton* MainButton() const override;

 protected:
  [[nodiscard]] ESound ResultSound() const override { return ESound::LoseSound; }
  void ShowResult() override;
  // The reason and the offer, and the continue as the ads service has it now; no new request.
  void ShowResultAhead() override;

 private:
  // The reward of a watched video: the run goes on in the game window, if this window is still shown.
  void OnRewarded();
  void OnContinue();
  void ShowAvailable(bool available);

  bool _available = true;
};
