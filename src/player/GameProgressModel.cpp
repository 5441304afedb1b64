/*
 * Holds one region's results and folds each finished run into the entry of its game type. Entries
 * are found by type rather than position, and a list without the wanted type is rebuilt once
 * before the run is stored. The JSON reader takes the entry list as it stands, without checking
 * its length or order.
 */
#include "player/GameProgressModel.h"

#include <algorithm>

#include "engine/sys/Log.h"
#include "player/StrictJson.h"

GameProgressModel::GameProgressModel(ETypeRegion region) {
  Reset(region);
}

void GameProgressModel::Reset(ETypeRegion region) {
  TypeRegion = region;
  TypeGame.clear();
  for (ETypeGame type : {ETypeGame::Game50Question, ETypeGame::Game100Question, ETypeGame::TimeGame}) {
    TypeGame.emplace_back(type);
  }
}

void GameProgressModel::SetProgress(ETypeGame type, bool isWin, int score) {
  TypeGameModel* entry = GetProgress(type);
  if (!entry) {
    Reset(TypeRegion);
    entry = GetProgress(type);
  }
  if (!entry) {
    // Only a game type outside the three has no entry after a reset; storing it would loop for ever.
    engine::Log::Error("SetProgress: unknown game type " + std::to_string(static_cast<int>(type)));
    return;
  }
  // A lost run can still raise the score: a stored win with 40 followed by a loss with 45 becomes
  // a win with 45.
  entry->IsWin = entry->IsWin || isWin;
  entry->Score = std::max(entry->Score, static_cast<std::int32_t>(score));
}

TypeGameModel* GameProgressModel::GetProgress(ETypeGame game) {
  auto it = std::find_if(TypeGame.begin(), TypeGame.end(),
                         [game](const TypeGameModel& m) { return m.TypeGame == game; });
  return it == TypeGame.end() ? nullptr : &*it;
}

const TypeGameModel* GameProgressModel::GetProgress(ETypeGame game) const {
  // Sharing the search relies on the other overload changing nothing; it must stay a pure lookup.
  return const_cast<GameProgressModel*>(this)->GetProgress(game);
}

void to_json(engine::Json& json, const GameProgressModel& record) {
  json = engine::Json::object();
  json["TypeRegion"] = static_cast<std::int32_t>(record.TypeRegion);
  json["TypeGame"] = record.TypeGame;
}

void from_json(const engine::Json& json, GameProgressModel& record) {
  strict_json::RequireObject(json);
  if (auto it = json.find("TypeRegion"); it != json.end()) {
    record.TypeRegion = static_cast<ETypeRegion>(strict_json::ReadInt(*it, 0, 5));
  }
  strict_json::Field(json, "TypeGame", record.TypeGame);
}
