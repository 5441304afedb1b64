#pragma once
// What the win and loss windows share: the score of the run, the game type and region it was played with, a
// new run of the same kind, the way home, an illustration that follows the theme, and the flags the run
// missed (picture and name, the ones missed most first), so that the player learns from the run. Each window
// adds its own sound and its own extra button.
#include <string>
#include <utility>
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
  // Scene-configured, optional: the card of missed flags, hidden after a run without a miss, and its slots
  // (a flag picture and a name each, in the order they fill).
  engine::Handle<engine::SceneObject> _missedPanel;
  std::vector<engine::Handle<engine::Image>> _missedFlags;
  std::vector<engine::Handle<engine::Text>> _missedNames;
  // Scene-configured, optional: two badges per slot (on its flag picture; a check mark on the flag asked, a
  // cross on the look-alike picked for it), and the backdrops that hold a look-alike pair together. Slots
  // sit MissedSlotStep apart, centred on the card, in the order they fill.
  std::vector<engine::Handle<engine::SceneObject>> _missedAsked;
  std::vector<engine::Handle<engine::SceneObject>> _missedPicked;
  std::vector<engine::Handle<engine::SceneObject>> _missedPairs;
  float MissedSlotStep = 235;
  // The illustration's scale while the missed flags are shown (it makes room for them).
  float IllustrationScaleWithMissed = 0.6f;

  // `args`: the score, the game type number and the region number, as texts; then, optional, why the run
  // ended ("won", "hearts", "time"), the missed items as "id:misses" pairs joined by commas (most missed
  // first; "id:misses:lookAlikeId" when a look-alike of the item was picked for it), and the best score
  // before this run. With fewer than three the main window opens instead and
  // nothing else changes.
  void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) override;
  void SwitchDayOrNight(bool isDay) override;
  // The background, the illustration of the theme in use and the window's pieces; not the missed flags,
  // which are the last run's until Setup.
  void PreparePictures() override;
  // The flag pictures the missed list shows for these items (ids), as many as it has slots.
  void PrepareMissed(const std::vector<int>& ids) const;
  // `args` as for Setup, while another window is on screen: the result they show is put on the hidden
  // window, with no sound, no request to the ads service and no background set, and the window is laid out
  // and drawn ahead, hidden (engine::Platform::PrepareShown), so that its first frame finds its composites
  // baked. Setup shows the result it is given in full. Nothing while the window is shown or with fewer than
  // three arguments.
  void PrepareShowing(const std::vector<std::string>& args) override;
  // Return presses the main button (MainButton), as Enter confirms a dialogue.
  void Update() override;
  // The button Return presses: a new run of the same kind unless a window offers something better.
  [[nodiscard]] virtual UIButton* MainButton() const { return _repeatButton.Get(); }

  [[nodiscard]] const std::string& TypeGame() const { return _typeGame; }
  [[nodiscard]] const std::string& ModeGame() const { return _modeGame; }
  // The ids of the missed items shown, in their order.
  [[nodiscard]] const std::vector<int>& MissedShown() const { return _missedShown; }
  // The missed items shown beside the look-alike picked for them, as (item id, look-alike id), in order.
  [[nodiscard]] const std::vector<std::pair<int, int>>& PairsShown() const { return _pairsShown; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // The effect played when the window opens with a result.
  [[nodiscard]] virtual ESound ResultSound() const = 0;
  // Repeat opens a new run of the same game type and region; home opens the main window.
  void WireRepeatAndHome();
  // Optional argument `index` of the last Setup, empty when absent.
  [[nodiscard]] const std::string& Argument(std::size_t index) const;
  // Called at the end of a complete Setup, before the theme is applied.
  virtual void ShowResult() {}
  // What ShowResult shows, for a window drawn ahead: nothing said to any other part of the game.
  virtual void ShowResultAhead() { ShowResult(); }

  std::string _typeGame;
  std::string _modeGame;
  std::vector<std::string> _args;

 private:
  void ShowMissed(const std::string& missed);
  // What Setup puts on the window from its arguments, but for the ones that are said or heard elsewhere.
  void ShowArguments(const std::vector<std::string>& args);

  std::vector<int> _missedShown;
  std::vector<std::pair<int, int>> _pairsShown;
};
