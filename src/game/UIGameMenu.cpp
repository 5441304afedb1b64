#include "game/UIGameMenu.h"

void UIGameMenu::Setup(std::function<void()> onActionEndTime) {
  if (UIGameClock* clock = GameClock.Get()) clock->Setup(std::move(onActionEndTime));
}

void UIGameMenu::SetData(InGameProgress& inGameData) {
  _gameProgress = &inGameData;
  if (UIGameAnswers* answers = GameAnswers.Get())
    answers->SetText(inGameData.MaxQuestion, inGameData.CurQuestion);
  if (UIGameHearts* hearts = GameHearts.Get()) hearts->SetText(inGameData.MaxHearts, inGameData.CurHearts);
  if (UIGameReward* reward = GameReward.Get()) reward->SetText(inGameData.Scores);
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

void UIGameMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(BackButton);
  map.Remap(SettingButton);
  map.Remap(GameAnswers);
  map.Remap(GameHearts);
  map.Remap(GameReward);
  map.Remap(GameClock);
}
