#pragma once
// Everything the game remembers between runs: theme, language, sound and the results per region and game
// type. GameData owns the one record and writes it to the save file as one line of JSON, in field order.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "player/GameProgress.h"

class PlayerDataModel {
 public:
  bool isDay = true;
  std::int32_t langId = -1;  // a Language id; -1: none chosen, the device's language applies
  float soundVolume = 1;     // 0 to 1
  bool activeSound = true;
  GameProgress progress;  // empty until Init

  // Fills the progress with the six fresh region records.
  void Init() { progress.NewGame(); }

  // One line of JSON.
  [[nodiscard]] std::string ToJson() const;
  // A whole record from the text of a save file, or an exception: malformed JSON, a wrong type anywhere, or a
  // value out of range. Fields the text lacks keep the values of a new record, and the progress gets a fresh
  // record for each region it lacks, so what is returned is always complete.
  [[nodiscard]] static PlayerDataModel FromJson(std::string_view text);

  bool operator==(const PlayerDataModel&) const = default;
};

void to_json(engine::Json& json, const PlayerDataModel& record);
void from_json(const engine::Json& json, PlayerDataModel& record);
