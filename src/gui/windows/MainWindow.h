#pragma once
// The first window: one button per region (Europe, Asia, America, Africa, Oceania, the whole world), each
// with six stars that sum up the wins of the region: one for the 50-question game, two for the 100-question
// game, three for the timed game. A region button opens the mode selection for that region. Above them the
// card of the daily ten: today's date, the run of days in a row, and either a play sign (not played today) or
// today's ten answers as marks, right ones lit; a tap starts the day's ten.
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/UIButton.h"
#include "gui/windows/UIMenuButtonImage.h"
#include "gui/windows/Window.h"

class MainWindow final : public engine::Cloneable<MainWindow, Window> {
 public:
  // Scene-configured: the region buttons in region order (element i for ETypeRegion i); six of them.
  std::vector<engine::Handle<UIMenuButtonImage>> _buttons;
  // Scene-configured, optional: the daily ten's card, its day of the month, its run of days (hidden at 0),
  // the play sign, the score of today's attempt ("7/10") and the ten marks of its answers.
  engine::Handle<UIButton> _dailyButton;
  engine::Handle<engine::Text> _dailyDate;
  engine::Handle<engine::Text> _dailyStreak;
  engine::Handle<engine::SceneObject> _dailyPlay;
  engine::Handle<engine::Text> _dailyScore;
  std::vector<engine::Handle<engine::Image>> _dailyMarks;

  // Shows the "menu" background, counts the stars of every region and asks for the banner. The arguments
  // are not read.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;

  // Wires the region buttons.
  void Start() override;
  // A new day while the window is on screen brings the card up to date (a new ten to play, the run of days).
  // Once the window has been on screen for PrepareAfterSeconds, the first time, the windows it leads to
  // have their first frames made ready (IWindow::PrepareShowing), one a frame, the likeliest first and as
  // the renderer's budget allows: the mode selection of the region chosen last, the daily ten's run, the
  // settings' flags (whatever the room), this window by the other theme, the settings, the apps (without
  // the room, their pictures at least).
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

  static constexpr int StarsPerRegion = 6;
  // Long enough for the first frame and the window's entrance (five frames) to be over, and short enough
  // that at 1080 x 1920 every window it leads to is ready within a second of it showing, as a player who
  // looks at it that long before tapping finds them.
  static constexpr float PrepareAfterSeconds = 0.2f;
  // Bytes beyond the renderer's budget that what this window makes ready may hold while it is shown.
  static constexpr long long AheadBytes = 20LL << 20;

 private:
  void ClickMenuButton(engine::SceneObject& button);
  void ShowDaily();

  int _shownDay = 0;
  float _shownSeconds = 0;  // on screen, until the windows after it are prepared
  // The next window to prepare, in order of likelihood; -1 once all are.
  int _prepared = 0;
  int _lastRegion = 0;  // the region button tapped last
};
