/*
 * Stores one result as a JSON object with the game type as its number; on reading, an absent field
 * keeps the value already in the record.
 */
#include "player/TypeGameModel.h"

#include "player/StrictJson.h"

void to_json(engine::Json& json, const TypeGameModel& record) {
  json = engine::Json::object();
  json["TypeGame"] = static_cast<std::int32_t>(record.TypeGame);
  json["IsWin"] = record.IsWin;
  json["Score"] = record.Score;
}

void from_json(const engine::Json& json, TypeGameModel& record) {
  strict_json::RequireObject(json);
  if (auto it = json.find("TypeGame"); it != json.end()) {
    record.TypeGame = static_cast<ETypeGame>(strict_json::ReadInt(*it, 0, 2));
  }
  strict_json::Field(json, "IsWin", record.IsWin);
  strict_json::Field(json, "Score", record.Score);
}
