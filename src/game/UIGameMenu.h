#pragma once
// The heads-up display of a run: question count, hearts, score, and either the clock of the timed game or
// the settings button, beside a back button. It shows the run record the game loop hands it after every
// change and keeps that very record, which the game window reads when the time runs out.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UIGameAnswers.h"
#include "game/UIGameClock.h"
#include "game/UIGameHearts.h"
#include "game/UIGameReward.h"
#include "gui/widgets/UIButton.h"
#include "quiz/InGameProgress.h"

class UIGameMenu final : public engine::Cloneable<UIGameMenu> {
 public:
  // Scene-configured; the game window sets the buttons' OnClick.
  engine::Handle<UIButton> BackButton;
  engine::Handle<UIButton> SettingButton;
  engine::Handle<UIGameAnswers> GameAnswers;
  engine::Handle<UIGameHearts> GameHearts;
  engine::Handle<UIGameReward> GameReward;
  engine::Handle<UIGameClock> GameClock;
  // Scene-configured, optional: the streak of right answers ("4 in a row", hidden below 2), the points a
  // right answer just added ("+4", shown for a moment), and the run's progress as a bar filled from the left.
  engine::Handle<engine::Text> GameStreak;
  engine::Handle<engine::Text> GameGain;
  engine::Handle<engine::Image> GameProgressBar;
  // How long "+N" stays, in seconds of frame time.
  float GainSeconds = 0.9f;

  // The clock's end action.
  void Setup(std::function<void()> onActionEndTime);
  // The record last shown; null before the first SetData. Not owned: the game loop's own record.
  [[nodiscard]] InGameProgress* GetData() const { return _gameProgress; }
  // Keeps `inGameData` and shows its count, hearts, score, streak and progress; points added since the last
  // call on the same record show as "+N".
  void SetData(InGameProgress& inGameData);
  void SetTime(float time);
  void StartTime(bool start);
  void AddTime(float sec);
  // The clock, or the settings button in its place: never both.
  void ShowClock(bool show);
  // The hearts, hidden in a practice run, which loses none.
  void ShowHearts(bool show);

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  InGameProgress* _gameProgress = nullptr;
  int _lastScores = 0;
  int _lastQuestion = 0;
  float _gainLeft = 0;
};
