#include "game/UIGameMenu.h"

#include <algorithm>
#include <string>

#include "content/Lang.h"
#include "engine/sys/Time.h"

void UIGameMenu::Setup(std::function<void()> onActionEndTime) {
  if (UIGameClock* clock = GameClock.Get()) clock->Setup(std::move(onActionEndTime));
}

void UIGameMenu::SetData(InGameProgress& inGameData) {
  _gameProgress = &inGameData;
  if (UIGameAnswers* answers = GameAnswers.Get())
    answers->SetText(inGameData.MaxQuestion, inGameData.CurQuestion);
  if (UIGameHearts* hearts = GameHearts.Get()) hearts->SetText(inGameData.MaxHearts, inGameData.CurHearts);
  if (UIGameReward* reward = GameReward.Get()) reward->SetText(inGameData.Scores);

  // A new run starts from question 1 with no points: nothing was gained then.
  const bool sameRun = inGameData.CurQuestion >= _lastQuestion && inGameData.Scores >= _lastScores;
  const int gained = sameRun ? inGameData.Scores - _lastScores : 0;
  // Points on the same question: it has just been answered right (the next one follows after a moment).
  const bool answeredOnScreen = gained > 0 && inGameData.CurQuestion == _lastQuestion;
  _lastScores = inGameData.Scores;
  _lastQuestion = inGameData.CurQuestion;
  if (engine::Text* gain = GameGain.Get()) {
    if (gained > 0) {
      gain->SetText("+" + std::to_string(gained));
      gain->Owner().SetActive(true);
      _gainLeft = GainSeconds;
    } else if (!sameRun) {
      gain->Owner().SetActive(false);
      _gainLeft = 0;
    }
  }
  if (engine::Text* streak = GameStreak.Get()) {
    // The right answers in a row: what the next one earns, less one.
    const int inARow = inGameData.IncrementScoresValue() - 1;
    streak->Owner().SetActive(inARow >= 2);
    if (inARow >= 2) streak->SetText(Lang::Get("hud_streak", inARow));
  }
  if (engine::Image* bar = GameProgressBar.Get()) {
    // Questions answered; the one on screen counts once it is answered right.
    const int answered = inGameData.CurQuestion - (answeredOnScreen ? 0 : 1);
    bar->FillAmount =
        inGameData.MaxQuestion > 0
            ? std::clamp(static_cast<float>(answered) / static_cast<float>(inGameData.MaxQuestion), 0.0f,
                         1.0f)
            : 0.0f;
  }
}

void UIGameMenu::Update() {
  if (_gainLeft <= 0) return;
  _gainLeft -= engine::Time::DeltaTime();
  if (_gainLeft <= 0) {
    if (engine::Text* gain = GameGain.Get()) gain->Owner().SetActive(false);
  }
}

void UIGameMenu::SetTime(float time) {
  if (UIGameClock* clock = GameClock.Get()) clock->SetTime(time);
}

void UIGameMenu::StartTime(bool start) {
  if (UIGameClock* clock = GameClock.Get()) clock->StartTime(start);
}

void UIGameMenu::AddTime(float sec) {
  if (UIGameClock* clock = GameClock.Get()) clock->AddTime(sec);
}

void UIGameMenu::ShowClock(bool show) {
  if (UIButton* settings = SettingButton.Get()) settings->Show(!show);
  if (UIGameClock* clock = GameClock.Get()) clock->Show(show);
}

void UIGameMenu::ShowHearts(bool show) {
  if (UIGameHearts* hearts = GameHearts.Get()) hearts->Owner().SetActive(show);
}

void UIGameMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(BackButton);
  map.Remap(SettingButton);
  map.Remap(GameAnswers);
  map.Remap(GameHearts);
  map.Remap(GameReward);
  map.Remap(GameClock);
  map.Remap(GameStreak);
  map.Remap(GameGain);
  map.Remap(GameProgressBar);
}
