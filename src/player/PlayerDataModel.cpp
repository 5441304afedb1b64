/*
 * Turns the player record into JSON text and back, tolerating damage on the way in. Read starts
 * from a fresh record and lays the file's fields over it one at a time through LenientReader,
 * which turns a field's exception into a line in the problem list and leaves the fresh value in
 * place. Region records are rebuilt into fixed slots, one per game type, so that duplicates can be
 * merged by position. FromJson runs the same reading and refuses the result if the list holds
 * anything.
 */
#include "player/PlayerDataModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "player/StrictJson.h"

// A NaN volume is replaced by 1 before the clamp, which cannot bring a NaN into range; a volume of
// 1.7 is written as 1.
void to_json(engine::Json& json, const PlayerDataModel& record) {
  json = engine::Json::object();
  json["isDay"] = record.isDay;
  json["langId"] = record.langId;
  // Kept within what the reader accepts, whoever set the field.
  const float volume = std::isnan(record.soundVolume) ? 1.0f : std::clamp(record.soundVolume, 0.0f, 1.0f);
  json["soundVolume"] = strict_json::FloatValue(volume);
  json["activeSound"] = record.activeSound;
  json["progress"] = record.progress;
  json["memory"] = record.memory;
}

namespace {

using engine::Json;

// nlohmann's messages start with "[json.exception.type_error.302] "; the reason after it is what a reader
// of the log needs.
std::string ReasonOf(const std::exception& e) {
  std::string what = e.what();
  if (what.rfind("[json.exception.", 0) == 0) {
    // Cuts through the first "] ", so "[json.exception.type_error.302] expected a boolean, found
    // string" becomes "expected a boolean, found string".
    if (std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
  }
  return what;
}

// Reads the file field by field; every field that cannot be read is noted and keeps the value it had.
class LenientReader {
 public:
  explicit LenientReader(std::vector<std::string>& problems) : _problems(problems) {}

  // True only when a value was stored. An absent field and an unreadable one both give false, but
  // only the second is noted.
  template <class T>
  bool Field(const Json& object, const char* key, T& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    // The read goes into a copy, so that a throw part-way cannot leave `out` half changed.
    T value = out;
    try {
      strict_json::Read(*it, value);
    } catch (const std::exception& e) {
      Note(where + key + ": " + ReasonOf(e));
      return false;
    }
    out = value;
    return true;
  }

  void Note(std::string problem) { _problems.push_back(std::move(problem)); }

  GameProgress Progress(const Json& json) {
    GameProgress progress;
    progress.NewGame();
    if (!json.is_object()) {
      Note(std::string("progress: expected an object, found ") + json.type_name());
      return progress;
    }
    auto list = json.find("GameRegionProgresses");
    if (list == json.end()) return progress;
    if (!list->is_array()) {
      Note(std::string("progress.GameRegionProgresses: expected an array, found ") + list->type_name());
      return progress;
    }
    // Built apart from the fresh records, which stay the answer for the early returns above.
    std::vector<GameProgressModel> regions;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = "progress region " + std::to_string(i) + ": ";
      GameProgressModel region;
      // A dropped region is not lost from the list: CompleteRegions below gives it a fresh record
      // unless another one in the file supplies it.
      if (!Region((*list)[i], region, where)) continue;
      auto same = std::find_if(regions.begin(), regions.end(),
                               [&](const GameProgressModel& r) { return r.TypeRegion == region.TypeRegion; });
      if (same == regions.end()) {
        regions.push_back(std::move(region));
      } else {
        Note(where + "a second record of region " + std::to_string(static_cast<int>(region.TypeRegion)) +
             ", merged with the first");
        // Pairing by index works because Region leaves three entries in the same order in both
        // records. A first record won with 30 and a second lost with 45 merge to won with 45.
        for (std::size_t t = 0; t < region.TypeGame.size(); ++t) Merge(same->TypeGame[t], region.TypeGame[t]);
      }
    }
    // The file's order is kept and absent regions follow at the end, so a position in this list
    // does not identify a region.
    progress.GameRegionProgresses = std::move(regions);
    progress.CompleteRegions();
    return progress;
  }

 private:
  static void Merge(TypeGameModel& into, const TypeGameModel& from) {
    into.IsWin = into.IsWin || from.IsWin;
    into.Score = std::max(into.Score, from.Score);
  }

  // A region record with its three entries in game-type order; false when it must be dropped.
  bool Region(const Json& json, GameProgressModel& region, const std::string& where) {
    if (!json.is_object()) {
      Note(where + "expected an object, found " + json.type_name() + "; dropped");
      return false;
    }
    region.Reset(ETypeRegion::Europe);  // the reader's default region when the field is absent
    if (auto it = json.find("TypeRegion"); it != json.end()) {
      try {
        region.TypeRegion = static_cast<ETypeRegion>(strict_json::ReadInt(*it, 0, 5));
      } catch (const std::exception& e) {
        Note(where + "TypeRegion: " + ReasonOf(e) + "; dropped");
        return false;
      }
    }
    auto entries = json.find("TypeGame");
    if (entries == json.end()) return true;
    if (!entries->is_array()) {
      Note(where + "TypeGame: expected an array, found " + entries->type_name());
      return true;
    }
    // Serves only to report duplicates; the merging below does not depend on it.
    std::vector<bool> seen(region.TypeGame.size(), false);
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const std::string entryWhere = where + "entry " + std::to_string(i) + ": ";
      const Json& entry = (*entries)[i];
      if (!entry.is_object()) {
        Note(entryWhere + "expected an object, found " + entry.type_name() + "; dropped");
        continue;
      }
      // An entry without a TypeGame field counts as Game50Question, the default, whereas one with
      // an unreadable type is dropped.
      TypeGameModel result;
      if (auto it = entry.find("TypeGame"); it != entry.end()) {
        try {
          result.TypeGame = static_cast<ETypeGame>(strict_json::ReadInt(*it, 0, 2));
        } catch (const std::exception& e) {
          Note(entryWhere + "TypeGame: " + ReasonOf(e) + "; dropped");
          continue;
        }
      }
      Field(entry, "IsWin", result.IsWin, entryWhere);
      // Read apart from the result because the integer reader accepts negatives. A score of -5 is
      // noted and counts as 0, while the entry's win is still kept.
      std::int32_t score = 0;
      if (Field(entry, "Score", score, entryWhere)) {
        if (score < 0) {
          Note(entryWhere + "Score: expected a score of 0 or more, found " + std::to_string(score));
        } else {
          result.Score = score;
        }
      }
      // ReadInt limited the type to 0 to 2, so it indexes the three entries made by Reset
      // directly. That order must keep matching the enumeration's values.
      const auto slot = static_cast<std::size_t>(result.TypeGame);
      if (seen[slot]) Note(entryWhere + "a second entry of its game type, merged with the first");
      seen[slot] = true;
      // Merging into a fresh entry, not won and with score 0, amounts to storing, so first and
      // repeated entries take the same path.
      Merge(region.TypeGame[slot], result);
    }
    return true;
  }

  std::vector<std::string>& _problems;
};

}  // namespace

std::string PlayerDataModel::ToJson() const {
  Json json = *this;
  return json.dump();
}

PlayerDataModel::ReadResult PlayerDataModel::Read(std::string_view text) {
  ReadResult result;
  PlayerDataModel& record = result.record;
  record.Init();
  // Parsing and the object check stand outside the lenient reader, so their exceptions reach the
  // caller.
  const Json json = Json::parse(text);
  strict_json::RequireObject(json);
  LenientReader reader(result.problems);
  reader.Field(json, "isDay", record.isDay, "");
  reader.Field(json, "langId", record.langId, "");
  // The range is checked on a local value first: 1.5 reads as a float, is noted, and leaves the
  // record at 1.
  float volume = record.soundVolume;
  if (reader.Field(json, "soundVolume", volume, "")) {
    if (volume >= 0 && volume <= 1) {
      record.soundVolume = volume;
    } else {
      // Looking up a key in a const object requires the key to exist, which the successful Field
      // call ensures.
      reader.Note("soundVolume: expected a volume from 0 to 1, found " + json["soundVolume"].dump());
    }
  }
  reader.Field(json, "activeSound", record.activeSound, "");
  // Without this field the record keeps the six fresh regions from Init.
  if (auto it = json.find("progress"); it != json.end()) record.progress = reader.Progress(*it);
  if (auto it = json.find("memory"); it != json.end()) record.memory = ReadFlagMemory(*it, result.problems);
  return result;
}

PlayerDataModel PlayerDataModel::FromJson(std::string_view text) {
  ReadResult result = Read(text);
  // Merged duplicates count as problems too, so a text with two records of one region is refused.
  if (!result.problems.empty()) throw std::runtime_error(result.problems.front());
  // A member of a local is not moved implicitly on return; without the move the record would be
  // copied.
  return std::move(result.record);
}
