#pragma once
// What the win and loss windows share: the score of the run, the game type and region it was played with, a
// new run of the same kind, the way home, and an illustration that follows the theme. Each window adds its
// own sound and its own extra button.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ESound.h"
#include "gui/widgets/ISwitcherDayOrNight.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/Window.h"

class GameResultWindow : public Window, public ISwitcherDayOrNight {
 public:
  // Scene-configured.
  engine::Handle<UIButton> _repeatButton;
  engine::Handle<UIButton> _homeButton;
  engine::Handle<engine::Text> _scoreText;
  // Element 0 shows by day, element 1 by night.
  std::vector<engine::Handle<engine::Image>> _imageBackground;

  // `args`: the score, the game type number and the region number, as texts. With fewer than three the main
  // window opens instead and nothing else changes.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  void SwitchDayOrNight(bool isDay) override;
  // Return presses the main button (MainButton), as Enter confirms a dialogue.
  void Update() override;
  // The button Return presses: a new run of the same kind unless a window offers something better.
  [[nodiscard]] virtual UIButton* MainButton() const { return _repeatButton.Get(); }

  [[nodiscard]] const std::string& TypeGame() const { return _typeGame; }
  [[nodiscard]] const std::string& ModeGame() const { return _modeGame; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // The effect played when the window opens with a result.
  [[nodiscard]] virtual ESound ResultSound() const = 0;
  // Repeat opens a new run of the same game type and region; home opens the main window.
  void WireRepeatAndHome();

  std::string _typeGame;
  std::string _modeGame;
};
