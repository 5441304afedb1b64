#pragma once
// Base of the game modes: holds the question views, by view index, and does the showing. A concrete mode
// supplies the pool and turns items into the texts its views show. The views belong to the game window,
// which outlives its modes.
#include <string>
#include <vector>

#include "quiz/IGameMode.h"
#include "quiz/IGameView.h"

class GameMode : public IGameMode {
 public:
  explicit GameMode(std::vector<IGameView*> gameViews);

  void Init() override {}
  void Next() override {}
  // Hides every view, then shows the one at `gameViewIndex` with the question's texts; none when the index
  // is past the end.
  void Setup(IGameDataParticleModel* question, const GameDataList& answers,
             std::function<void(int)> onClickButtonAnswer, int gameViewIndex) override;
  void SetRegion(ETypeRegion region) override {}
  // The view's button count; 4 when the index is past the end.
  [[nodiscard]] int GetMaxAnswers(int gameViewIndex) override;
  void BlockAnswer(int buttonIndex, int gameViewIndex) override;
  void MarkRight(int buttonIndex, int gameViewIndex) override;
  [[nodiscard]] const GameDataList* GetQuestionData() override { return nullptr; }

 protected:
  [[nodiscard]] virtual std::string GetQuestion(IGameDataParticleModel* data, int gameViewIndex) {
    return {};
  }
  [[nodiscard]] virtual std::vector<std::string> GetAnswers(const GameDataList& data, int gameViewIndex) {
    return {};
  }
  [[nodiscard]] bool HasView(int gameViewIndex) const {
    return gameViewIndex >= 0 && gameViewIndex < static_cast<int>(_gameViews.size());
  }

  std::vector<IGameView*> _gameViews;
};
