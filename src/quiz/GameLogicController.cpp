/*
 * Keeps the run's pool as a copied list and tracks a cycle by positions in it rather than by ids.
 * Each question drawn from the unused positions leaves that list and raises the count, so the two
 * together add up to the pool size; when the count reaches it, the next draw refills the list.
 * Wrong answers come from the whole pool, whether already asked or not.
 */
#include "quiz/GameLogicController.h"

#include <algorithm>

#include "engine/sys/Random.h"

void GameLogicController::Setup(const GameDataList& questionData) {
  _questionData.assign(questionData.begin(), questionData.end());
  _fixed.clear();
  Init();
}

// Stored reversed so that taking the next id is a cheap pop from the back: 5, 9, 2 is kept as 2,
// 9, 5 and 5 comes out first. Must follow Setup, which empties the list.
void GameLogicController::SetFixedQuestions(std::vector<int> ids) {
  _fixed.assign(ids.rbegin(), ids.rend());
}

void GameLogicController::Init() {
  _countUsedId = 0;
  _notUsedId.clear();
  for (int i = 0; i < static_cast<int>(_questionData.size()); ++i) _notUsedId.push_back(i);
}

IGameDataParticleModel* GameLogicController::GetRandomQuestion() {
  if (_questionData.empty()) return nullptr;
  if (_countUsedId >= static_cast<int>(_questionData.size())) Init();
  while (!_fixed.empty()) {
    const int id = _fixed.back();
    _fixed.pop_back();
    auto it = std::find_if(_questionData.begin(), _questionData.end(),
                           [id](const IGameDataParticleModel* item) { return item->GetID() == id; });
    if (it == _questionData.end()) continue;
    // Drawn like any other question of the cycle: the random draw does not ask it again.
    const int position = static_cast<int>(it - _questionData.begin());
    // An id already drawn in this cycle is still asked, but neither removed nor counted twice.
    if (auto unused = std::find(_notUsedId.begin(), _notUsedId.end(), position); unused != _notUsedId.end()) {
      _notUsedId.erase(unused);
      ++_countUsedId;
    }
    return *it;
  }
  const int index = engine::Random::Range(0, static_cast<int>(_notUsedId.size()));
  ++_countUsedId;
  const int position = _notUsedId[static_cast<std::size_t>(index)];
  _notUsedId.erase(_notUsedId.begin() + index);
  return _questionData[static_cast<std::size_t>(position)];
}

std::optional<GameDataList> GameLogicController::GetAnswers(int idQuestion, int countAnswers) const {
  GameDataList result;
  result.reserve(static_cast<std::size_t>(std::max(countAnswers, 2)));
  const int poolSize = static_cast<int>(_questionData.size());
  bool complete = false;
  // Rejected draws count towards the limit too, so a pool with too few distinct ids ends the loop
  // instead of spinning forever.
  for (int draw = 0; draw < MaxDraws && poolSize > 0; ++draw) {
    IGameDataParticleModel* item =
        _questionData[static_cast<std::size_t>(engine::Random::Range(0, poolSize))];
    const int id = item->GetID();
    if (id == idQuestion) continue;
    if (std::any_of(result.begin(), result.end(),
                    [id](const IGameDataParticleModel* r) { return r->GetID() == id; })) {
      continue;
    }
    result.push_back(item);
    if (static_cast<int>(result.size()) >= countAnswers - 1) {
      complete = true;
      break;
    }
  }
  if (!complete) return std::nullopt;

  auto right =
      std::find_if(_questionData.begin(), _questionData.end(),
                   [idQuestion](const IGameDataParticleModel* item) { return item->GetID() == idQuestion; });
  if (right == _questionData.end()) return std::nullopt;
  const int place = engine::Random::Range(0, countAnswers);
  // With four answers there are three wrong ones and `place` is 0 to 3; 3 appends the right one at
  // the end.
  result.insert(result.begin() + std::min(place, static_cast<int>(result.size())), *right);
  return result;
}
