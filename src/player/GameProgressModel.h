#pragma once
// The results of one region: one entry per game type, normally exactly three in the order 50 questions,
// 100 questions, timed. The selection windows count stars by position in that list. Owned by GameProgress.
#include <vector>

#include "content/ETypeRegion.h"
#include "engine/io/Json.h"
#include "player/TypeGameModel.h"

class GameProgressModel {
 public:
  ETypeRegion TypeRegion = ETypeRegion::Europe;
  std::vector<TypeGameModel> TypeGame;

  // Region 0 and no entries: what the reader fills.
  GameProgressModel() = default;
  // Three fresh entries for `region`.
  explicit GameProgressModel(ETypeRegion region);

  // Sets the region and replaces the entries with three fresh ones, in game-type order.
  void Reset(ETypeRegion region);
  // Records a finished run: the win is sticky, the score keeps the best. A record that lacks the entry is
  // reset first (losing its other results), as only a damaged file can lack one.
  void SetProgress(ETypeGame type, bool isWin, int score);
  // The first entry of that game type, or null.
  [[nodiscard]] TypeGameModel* GetProgress(ETypeGame game);
  [[nodiscard]] const TypeGameModel* GetProgress(ETypeGame game) const;

  bool operator==(const GameProgressModel&) const = default;
};

void to_json(engine::Json& json, const GameProgressModel& record);
// Strict: see StrictJson.h. Throws on a wrong type or a region outside 0 to 5.
void from_json(const engine::Json& json, GameProgressModel& record);
