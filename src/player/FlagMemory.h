#pragma once
// What the game remembers of every flag the player has been asked: how often asked and missed, when last
// asked (as a day and as a run number) and a review box. Boxes follow the Leitner scheme: a miss sends a
// flag to box 1, which is due at once; each right answer moves it up one box, and a higher box waits longer
// before the flag is due again. A flag never missed and within its spacing is not due. Part of the saved
// player record, which owns it; updated by every answer of every run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct FlagMemoryEntry {
  std::int32_t id = 0;
  std::int32_t asked = 0;
  std::int32_t missed = 0;
  std::int32_t lastDay = 0;  // the day of the last answer, as engine::Calendar counts days
  std::int32_t lastRun = 0;  // the run of the last answer, as FlagMemory::runs counts them
  std::int32_t box = 0;      // 1 to MaxBox once answered

  bool operator==(const FlagMemoryEntry&) const = default;
};

class FlagMemory {
 public:
  // Runs begun so far; the number of the run being played.
  std::int32_t runs = 0;
  // One entry per flag ever answered, sorted by id.
  std::vector<FlagMemoryEntry> flags;

  static constexpr int MaxBox = 5;
  // Days a flag waits in each box (index = box) after its last answer before it is due again. Box 1 holds
  // the flags just missed: due at once.
  static constexpr std::array<int, MaxBox + 1> SpacingDays = {0, 0, 1, 3, 7, 21};

  // A new run begins: returns its number.
  std::int32_t BeginRun();
  // The answer to a question about flag `id` on day `today`: `right` when the first tap was right. A miss
  // puts the flag in box 1, a right answer one box up (a flag first answered right starts in box 2).
  const FlagMemoryEntry& Record(std::int32_t id, bool right, std::int32_t today);
  // The entry of `id`, or null when the flag was never answered.
  [[nodiscard]] const FlagMemoryEntry* Find(std::int32_t id) const;
  [[nodiscard]] static bool IsDue(const FlagMemoryEntry& entry, std::int32_t today);
  [[nodiscard]] bool IsDue(std::int32_t id, std::int32_t today) const;
  // The box of `id`, 0 when never answered.
  [[nodiscard]] int Box(std::int32_t id) const;

  bool operator==(const FlagMemory&) const = default;
};

// {"runs":N,"flags":[[id,asked,missed,lastDay,lastRun,box],...]}: six numbers a flag keep the record small.
void to_json(engine::Json& json, const FlagMemory& memory);
// Reads what can be read: an entry that is not six integers in range is dropped, a second entry of an id is
// merged into the first, and each of these is one line in `problems`.
FlagMemory ReadFlagMemory(const engine::Json& json, std::vector<std::string>& problems);
