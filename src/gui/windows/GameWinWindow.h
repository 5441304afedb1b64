#pragma once
// Shown after a completed run with its score: plays the win sound and offers a like button (the store page),
// a new run of the same game type and region, and the way home. Its illustration follows the theme.
#include "gui/windows/GameResultWindow.h"
#include "player/AppSettings.h"

class GameWinWindow final : public engine::Cloneable<GameWinWindow, GameResultWindow> {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _likeButton;
  AppSettings _settings;

  // Wires the buttons.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  [[nodiscard]] ESound ResultSound() const override { return ESound::WinSound; }
};
