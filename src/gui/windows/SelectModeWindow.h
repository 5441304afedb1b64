#pragma once
// The mode selection of one region: one button per game type (50 questions, 100 questions, against the
// clock), each with one, two or three stars lit together by a win of that game type in the region, and an
// info button that opens the learning list, and the practice button, which shows how many of the region's
// flags are due for review and starts a practice run. Its back action always leads to the main window.
#include <vector>

#include "content/ETypeRegion.h"
#include "content/Localized.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "gui/windows/UIMenuButtonImage.h"
#include "gui/windows/Window.h"

class SelectModeWindow final : public engine::Cloneable<SelectModeWindow, Window> {
 public:
  // Scene-configured: the game type buttons in game type order (element i for ETypeGame i), at most three.
  std::vector<engine::Handle<UIMenuButtonImage>> _gameButtons;
  // Scene-configured: opens the learning list.
  engine::Handle<UIMenuButtonImage> _infoButton;
  // Scene-configured, may be absent: the title, which names the region, and one best-score label per game
  // type button (shown only once there is a score).
  engine::Handle<Localized> _title;
  std::vector<engine::Handle<engine::Text>> _bestScores;
  // Scene-configured, may be absent: starts a practice run of the region; its label of the flags due.
  engine::Handle<UIButton> _practiceButton;
  engine::Handle<engine::Text> _practiceDue;

  // `args[0]`: the region number; without it the region of the last Setup stays. Shows the region's
  // background and stars. Opened without a region ever given, it sends the player to the main window.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  // `args[0]`: the region the player is likeliest to choose. Its background and the window as its Setup
  // will show it are drawn ahead, hidden; nothing when the window is on screen.
  void PrepareShowing(const std::vector<std::string>& args) override;
  [[nodiscard]] EWindowType GetPrevWindow() const override { return EWindowType::MainWindow; }
  [[nodiscard]] ETypeRegion Region() const { return _region; }
  // The region's flags due for review, as last shown.
  [[nodiscard]] int DueCount() const { return _dueCount; }

  // Wires the buttons.
  void Start() override;
  // Once the window has settled on screen, has the game window's first questions made ready: practice's,
  // then the run's, a frame each.
  // Once the window has been on screen for a second (its entrance long over, the screen still), the
  // learning list has the flags of its top rows prepared.
  static constexpr float PrepareListAfterSeconds = 1.0f;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ClickGameButton(engine::SceneObject& button);
  void ClickInfoButton();
  void ClickPracticeButton();
  // The title, the stars, the best scores and the flags due of `_region`.
  void ShowRegion();
  void ShowDue();

  ETypeRegion _region = ETypeRegion::None;
  int _dueCount = 0;
  // Frames since the Setup, counted until the game window has been prepared (-1 then).
  int _framesShown = -1;
  // Whether the run's first question has been made ready since (after practice's).
  bool _runPrepared = false;
  // Seconds since the Setup, counted until the learning list has been prepared (-1 then).
  float _secondsShown = -1;
};
