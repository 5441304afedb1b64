#pragma once
// The flag game mode: a run's pool is the flags of the chosen region, and the questions alternate between
// the picture view (a flag with names to choose from) and the name view (a name with flags to choose from),
// starting with the picture view. The game window builds one over its two views and uses it for every run.
#include <string>
#include <vector>

#include "quiz/GameMode.h"

class GameModeFlag final : public GameMode {
 public:
  // `gameViews`: the picture view first, the name view second.
  explicit GameModeFlag(std::vector<IGameView*> gameViews);

  // Restarts the alternation: the first question of every run is shown by view 0.
  void Init() override { _indexGameView = -1; }
  void Next() override { IncrementGameView(); }
  // These use the current view, whatever index they are given.
  void Setup(IGameDataParticleModel* question, const GameDataList& answers,
             std::function<void(int)> onClickButtonAnswer, int gameViewIndex) override;
  void SetRegion(ETypeRegion region) override { _region = region; }
  [[nodiscard]] int GetMaxAnswers(int gameViewIndex) override;
  void BlockAnswer(int buttonIndex, int gameViewIndex) override;
  // Hands `next` to the view that will show it, as that view will show it (its picture name on the picture
  // view).
  void Prepare(IGameDataParticleModel* next) override;
  void MarkRight(int buttonIndex, int gameViewIndex) override;
  // The whole flags list of the registry for All, else the region's flags in the registry's order. Null
  // without the registry.
  [[nodiscard]] const GameDataList* GetQuestionData() override;

  [[nodiscard]] int CurrentGameView() const { return _indexGameView; }
  // The buttons of a run's first question (the picture view's).
  [[nodiscard]] int FirstQuestionAnswers() { return GameMode::GetMaxAnswers(0); }
  // Shows `question` as the first question of a run shows it, on the picture view, taking no answer: its
  // screen laid out ahead of the run. Where the mode stands in a run is kept.
  void ShowFirstAhead(IGameDataParticleModel* question, const GameDataList& answers);
  // Shows the names of the question on screen in the current language again, changing nothing else.
  void RefreshNames();
  [[nodiscard]] ETypeRegion Region() const { return _region; }

  // The name of an item's flag picture: its id with at least three digits (7 gives "007").
  [[nodiscard]] static std::string PictureName(int id);

 protected:
  // The picture name of the item in the picture view, its display name in the name view.
  [[nodiscard]] std::string GetQuestion(IGameDataParticleModel* data, int gameViewIndex) override;
  // Display names in the picture view, picture names in the name view.
  [[nodiscard]] std::vector<std::string> GetAnswers(const GameDataList& data, int gameViewIndex) override;

 private:
  void IncrementGameView();

  ETypeRegion _region = ETypeRegion::Europe;
  int _indexGameView = -1;
  int _maxGameView = 2;
  GameDataList _regionData;  // the pool of a single region, rebuilt by every GetQuestionData
  // The question on screen and its answers, for RefreshNames; items of the registry, which outlives the mode.
  IGameDataParticleModel* _shownQuestion = nullptr;
  GameDataList _shownAnswers;
};
