#pragma once
// All results: one GameProgressModel per region choice (the five regions and the whole world). Part of the
// saved player record, which owns it.
#include <vector>

#include "content/ETypeRegion.h"
#include "engine/io/Json.h"
#include "player/GameProgressModel.h"

class GameProgress {
 public:
  std::vector<GameProgressModel> GameRegionProgresses;

  // Replaces every record with a fresh one, six in RegionSaveOrder.
  void NewGame();
  // The first record of `region` (0 to 5), its entries refilled if the list is empty. A region without a
  // record (only in a damaged file) gets a fresh one appended first.
  GameProgressModel& GetGameProgress(ETypeRegion region);
  void SetGameProgress(ETypeRegion region, ETypeGame game, bool isWin, int score);
  // After reading a file: appends a fresh record, in RegionSaveOrder, for each region choice the list lacks,
  // and refills records whose entry list is empty. Records that are there keep their results.
  void CompleteRegions();

  bool operator==(const GameProgress&) const = default;
};

void to_json(engine::Json& json, const GameProgress& record);
void from_json(const engine::Json& json, GameProgress& record);
