/*
 * Alternates two views by one index, which Next advances and the overrides use in place of the
 * index they are given. View 0 gets a picture name as question and display names as answers, view
 * 1 the reverse. Next must therefore run before the button count is asked for or a question is set
 * up.
 */
#include "quiz/GameModeFlag.h"

#include <fmt/format.h>

#include "content/GameDataModel.h"

GameModeFlag::GameModeFlag(std::vector<IGameView*> gameViews) : GameMode(std::move(gameViews)) {}

std::string GameModeFlag::PictureName(int id) {
  return fmt::format("{:03d}", id);
}

// From the -1 set by Init this gives 0, then 1, then 0 again.
void GameModeFlag::IncrementGameView() {
  _indexGameView = (_indexGameView + 1) % _maxGameView;
}

void GameModeFlag::Setup(IGameDataParticleModel* question, const GameDataList& answers,
                         std::function<void(int)> onClickButtonAnswer, int) {
  _shownQuestion = question;
  _shownAnswers = answers;
  GameMode::Setup(question, answers, std::move(onClickButtonAnswer), _indexGameView);
}

// The index is set to 0 for the call because GetQuestion and GetAnswers read the member, not their
// parameter; it is put back afterwards so the alternation is undisturbed.
void GameModeFlag::ShowFirstAhead(IGameDataParticleModel* question, const GameDataList& answers) {
  const int index = _indexGameView;
  _indexGameView = 0;
  GameMode::Setup(
      question, answers, [](int) {}, 0);
  _indexGameView = index;
}

void GameModeFlag::RefreshNames() {
  if (!_shownQuestion || !HasView(_indexGameView)) return;
  _gameViews[static_cast<std::size_t>(_indexGameView)]->ShowTexts(GetQuestion(_shownQuestion, _indexGameView),
                                                                  GetAnswers(_shownAnswers, _indexGameView));
}

int GameModeFlag::GetMaxAnswers(int) {
  return GameMode::GetMaxAnswers(_indexGameView);
}

void GameModeFlag::MarkRight(int buttonIndex, int) {
  GameMode::MarkRight(buttonIndex, _indexGameView);
}

void GameModeFlag::BlockAnswer(int buttonIndex, int) {
  GameMode::BlockAnswer(buttonIndex, _indexGameView);
}

// Looks one step ahead without moving the index: while view 1 is on screen, (1 + 1) % 2 picks view
// 0.
void GameModeFlag::Prepare(IGameDataParticleModel* next) {
  const int view = (_indexGameView + 1) % _maxGameView;
  if (!next || !HasView(view)) return;
  _gameViews[static_cast<std::size_t>(view)]->Prepare(view == 0 ? PictureName(next->GetID())
                                                                : next->GetName());
}

const GameDataList* GameModeFlag::GetQuestionData() {
  const GameDataList* all = GameDataModel::GetData(ETypeDataModel::Flags);
  if (!all || _region == ETypeRegion::All) return all;
  // The returned pointer leads to this member, so the next call for a single region overwrites
  // what an earlier caller was given; a caller that keeps the pool must copy it.
  _regionData.clear();
  for (IGameDataParticleModel* item : *all) {
    if (item->ETypeData() == _region) _regionData.push_back(item);
  }
  return &_regionData;
}

std::string GameModeFlag::GetQuestion(IGameDataParticleModel* data, int) {
  if (!data) return {};
  return _indexGameView == 0 ? PictureName(data->GetID()) : data->GetName();
}

std::vector<std::string> GameModeFlag::GetAnswers(const GameDataList& data, int) {
  std::vector<std::string> texts;
  texts.reserve(data.size());
  for (IGameDataParticleModel* item : data) {
    texts.push_back(_indexGameView == 1 ? PictureName(item->GetID()) : item->GetName());
  }
  return texts;
}
