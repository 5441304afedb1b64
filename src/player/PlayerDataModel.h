#pragma once
// Everything the game remembers between runs: theme, language, sound, the results per region and game
// type, and the memory of every flag answered. GameData owns the one record and writes it to the save file as
// one line of JSON, in field order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "player/FlagMemory.h"
#include "player/GameProgress.h"

class PlayerDataModel {
 public:
  bool isDay = true;
  std::int32_t langId = -1;  // a Language id; -1: none chosen, the device's language applies
  float soundVolume = 1;     // 0 to 1
  bool activeSound = true;
  GameProgress progress;  // empty until Init
  FlagMemory memory;      // empty in a save written before the game remembered flags

  // What reading a save file's text gave: the record, and what of the file had to be left out.
  struct ReadResult;

  // Fills the progress with the six fresh region records.
  void Init() { progress.NewGame(); }

  // One line of JSON.
  [[nodiscard]] std::string ToJson() const;
  // Reads what can be read: a field of the wrong type or out of range keeps the new record's value, a
  // progress entry or region record that cannot be read is dropped, duplicates are merged (a win stays won,
  // the best score is kept), and every region ends with its three entries in game-type order. Each thing
  // left out is one line in `problems`. Throws only when the text is not JSON or not an object, when
  // nothing of it can be read.
  [[nodiscard]] static ReadResult Read(std::string_view text);
  // The same, refusing any problem at all: a text the game wrote itself. Throws on the first one.
  [[nodiscard]] static PlayerDataModel FromJson(std::string_view text);

  bool operator==(const PlayerDataModel&) const = default;
};

struct PlayerDataModel::ReadResult {
  PlayerDataModel record;
  std::vector<std::string> problems;
};

void to_json(engine::Json& json, const PlayerDataModel& record);
