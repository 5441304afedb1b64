#pragma once
// Shown after a completed run with its score: plays the win sound and offers a like button (the store page),
// a new run of the same game type and region, and the way home. Its illustration follows the theme.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ISwitcherDayOrNight.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/Window.h"
#include "player/AppSettings.h"

class GameWinWindow final : public engine::Cloneable<GameWinWindow, Window>, public ISwitcherDayOrNight {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _likeButton;
  engine::Handle<UIButton> _repeatButton;
  engine::Handle<UIButton> _homeButton;
  engine::Handle<engine::Text> _scoreText;
  // Element 0 shows by day, element 1 by night.
  std::vector<engine::Handle<engine::Image>> _imageBackground;
  AppSettings _settings;

  // `args`: the score, the game type number and the region number, as texts. With fewer than three the main
  // window opens instead and nothing else changes.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  void SwitchDayOrNight(bool isDay) override;

  [[nodiscard]] const std::string& TypeGame() const { return _typeGame; }
  [[nodiscard]] const std::string& ModeGame() const { return _modeGame; }

  // Wires the buttons.
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::string _typeGame;
  std::string _modeGame;
};
