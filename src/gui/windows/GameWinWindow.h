#pragma once
// Shown after a completed run with its score: plays the win sound and offers a like button (the store page),
// a new run of the same game type and region, and the way home. Its illustration follows the theme.
#include "gui/widgets/UIStars.h"
#include "gui/windows/GameResultWindow.h"
#include "player/AppSettings.h"

class GameWinWindow final : public engine::Cloneable<GameWinWindow, GameResultWindow> {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _likeButton;
  AppSettings _settings;
  // Scene-configured, optional: the region's stars with this run's win in them, the best score, and the
  // "New best!" badge, shown when the run beat the best score before it.
  engine::Handle<UIStars> _stars;
  engine::Handle<engine::Text> _bestText;
  engine::Handle<engine::SceneObject> _newBest;

  [[nodiscard]] bool IsNewBest() const { return _isNewBest; }

  // Wires the buttons.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  [[nodiscard]] ESound ResultSound() const override { return ESound::WinSound; }
  void ShowResult() override;

 private:
  bool _isNewBest = false;
};
