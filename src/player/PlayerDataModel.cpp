#include "player/PlayerDataModel.h"

#include <algorithm>
#include <cmath>

#include "player/StrictJson.h"

void to_json(engine::Json& json, const PlayerDataModel& record) {
  json = engine::Json::object();
  json["isDay"] = record.isDay;
  json["langId"] = record.langId;
  // Kept within what the reader accepts, whoever set the field.
  const float volume = std::isnan(record.soundVolume) ? 1.0f : std::clamp(record.soundVolume, 0.0f, 1.0f);
  json["soundVolume"] = strict_json::FloatValue(volume);
  json["activeSound"] = record.activeSound;
  json["progress"] = record.progress;
}

void from_json(const engine::Json& json, PlayerDataModel& record) {
  strict_json::RequireObject(json);
  strict_json::Field(json, "isDay", record.isDay);
  strict_json::Field(json, "langId", record.langId);
  strict_json::Field(json, "soundVolume", record.soundVolume);
  if (!(record.soundVolume >= 0 && record.soundVolume <= 1))
    strict_json::Fail(json["soundVolume"], "a volume from 0 to 1");
  strict_json::Field(json, "activeSound", record.activeSound);
  if (auto it = json.find("progress"); it != json.end()) {
    // The file's list replaces the fresh one; regions it lacks are added back below.
    GameProgress progress;
    strict_json::Read(*it, progress);
    record.progress = std::move(progress);
  }
}

std::string PlayerDataModel::ToJson() const {
  engine::Json json = *this;
  return json.dump();
}

PlayerDataModel PlayerDataModel::FromJson(std::string_view text) {
  PlayerDataModel record;
  record.Init();
  from_json(engine::Json::parse(text), record);
  record.progress.CompleteRegions();
  return record;
}
