/*
 * Keeps the region records in one list searched from the front, so the first record of a region is
 * the one read and updated. Lookups fill gaps as they go, which gives callers a record with
 * entries without a null check. Saving and reading carry the list as a JSON array, and reading
 * alone adds no absent region.
 */
#include "player/GameProgress.h"

#include <algorithm>

#include "player/StrictJson.h"

namespace {

GameProgressModel* Find(std::vector<GameProgressModel>& records, ETypeRegion region) {
  auto it = std::find_if(records.begin(), records.end(),
                         [region](const GameProgressModel& m) { return m.TypeRegion == region; });
  return it == records.end() ? nullptr : &*it;
}

}  // namespace

void GameProgress::NewGame() {
  GameRegionProgresses.clear();
  for (ETypeRegion region : RegionSaveOrder) GameRegionProgresses.emplace_back(region);
}

GameProgressModel& GameProgress::GetGameProgress(ETypeRegion region) {
  GameProgressModel* record = Find(GameRegionProgresses, region);
  // Appending can move the whole list in memory, so a reference returned by an earlier call must
  // not be kept across this one.
  if (!record) record = &GameRegionProgresses.emplace_back(region);
  if (record->TypeGame.empty()) record->Reset(record->TypeRegion);
  return *record;
}

void GameProgress::SetGameProgress(ETypeRegion region, ETypeGame game, bool isWin, int score) {
  GetGameProgress(region).SetProgress(game, isWin, score);
}

void GameProgress::CompleteRegions() {
  for (ETypeRegion region : RegionSaveOrder) {
    if (!Find(GameRegionProgresses, region)) GameRegionProgresses.emplace_back(region);
  }
  for (auto& record : GameRegionProgresses) {
    if (record.TypeGame.empty()) record.Reset(record.TypeRegion);
  }
}

void to_json(engine::Json& json, const GameProgress& record) {
  json = engine::Json::object();
  json["GameRegionProgresses"] = record.GameRegionProgresses;
}

void from_json(const engine::Json& json, GameProgress& record) {
  strict_json::RequireObject(json);
  strict_json::Field(json, "GameRegionProgresses", record.GameRegionProgresses);
}
