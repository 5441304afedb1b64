#pragma once
// Shown after a run lost to hearts or time, with its score: plays the loss sound and offers to continue the
// same run after a rewarded video, a new run of the same game type and region, and the way home. Its
// illustration follows the theme.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ISwitcherDayOrNight.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/Window.h"

class GameLoseWindow final : public engine::Cloneable<GameLoseWindow, Window>, public ISwitcherDayOrNight {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _continueButton;
  engine::Handle<UIButton> _repeatButton;
  engine::Handle<UIButton> _homeButton;
  engine::Handle<engine::Text> _scoreText;
  // Element 0 shows by day, element 1 by night.
  std::vector<engine::Handle<engine::Image>> _imageBackground;

  // As GameWinWindow::Setup, with the loss sound.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  void SwitchDayOrNight(bool isDay) override;

  [[nodiscard]] const std::string& TypeGame() const { return _typeGame; }
  [[nodiscard]] const std::string& ModeGame() const { return _modeGame; }

  // Wires the buttons and registers the continue action with the ads service, once.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The reward of a watched video: the run goes on in the game window, if this window is still shown.
  void OnRewarded();

  std::string _typeGame;
  std::string _modeGame;
};
