#pragma once
// The result of one game type in one region: ever won, and the best score. Part of the saved player record.
#include <cstdint>

#include "engine/io/Json.h"
#include "player/ETypeGame.h"

class TypeGameModel {
 public:
  ETypeGame TypeGame = ETypeGame::Game50Question;
  bool IsWin = false;  // sticky: once won, it stays won until a reset
  std::int32_t Score = 0;

  TypeGameModel() = default;
  explicit TypeGameModel(ETypeGame type) : TypeGame(type) {}

  bool operator==(const TypeGameModel&) const = default;
};

void to_json(engine::Json& json, const TypeGameModel& record);
// Strict: see StrictJson.h. Throws on a wrong type or a game type outside 0 to 2.
void from_json(const engine::Json& json, TypeGameModel& record);
