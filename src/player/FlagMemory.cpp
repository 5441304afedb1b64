/*
 * Keeps one entry per flag in a list sorted by id, so that lookups and insertions can use a binary
 * search. BeginRun sets the run number that Record then stamps on each answer together with the
 * day, while the answer moves the box that IsDue weighs against the days passed. ReadFlagMemory
 * rebuilds the same sorted list from saved entries in any order and collects what it had to drop
 * or merge as text.
 */
#include "player/FlagMemory.h"

#include <algorithm>
#include <limits>

#include "player/StrictJson.h"

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// Gives the first entry whose id is not below `id`: the match if there is one, otherwise the place
// where an insertion keeps the order.
std::vector<FlagMemoryEntry>::iterator LowerBound(std::vector<FlagMemoryEntry>& flags, std::int32_t id) {
  return std::lower_bound(flags.begin(), flags.end(), id,
                          [](const FlagMemoryEntry& e, std::int32_t value) { return e.id < value; });
}

// The reader's reason without nlohmann's "[json.exception.type_error.302] " before it.
std::string Reason(const std::exception& e) {
  std::string what = e.what();
  if (what.rfind("[json.exception.", 0) == 0) {
    if (std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
  }
  return what;
}

}  // namespace

std::int32_t FlagMemory::BeginRun() {
  // Stops at the largest value, since going past it would overflow a signed integer.
  if (runs < IntMax) ++runs;
  return runs;
}

const FlagMemoryEntry& FlagMemory::Record(std::int32_t id, bool right, std::int32_t today) {
  auto it = LowerBound(flags, id);
  if (it == flags.end() || it->id != id) {
    // Inserting can move the entries in memory, so a reference returned by an earlier call must
    // not be kept across this one.
    it = flags.insert(it, FlagMemoryEntry{});
    it->id = id;
  }
  FlagMemoryEntry& entry = *it;
  if (entry.asked < IntMax) ++entry.asked;
  if (right) {
    // A new entry has box 0, which is lifted to 1 before the step, giving 2; box 4 gives 5, and
    // box 5 stays there.
    entry.box = std::min(MaxBox, std::max(entry.box, 1) + 1);
  } else {
    if (entry.missed < IntMax) ++entry.missed;
    entry.box = 1;
  }
  entry.lastDay = today;
  entry.lastRun = runs;
  return entry;
}

const FlagMemoryEntry* FlagMemory::Find(std::int32_t id) const {
  auto it = std::lower_bound(flags.begin(), flags.end(), id,
                             [](const FlagMemoryEntry& e, std::int32_t value) { return e.id < value; });
  return it != flags.end() && it->id == id ? &*it : nullptr;
}

bool FlagMemory::IsDue(const FlagMemoryEntry& entry, std::int32_t today) {
  // Box 0 has a spacing of 0 days and would pass the test below, so unanswered flags are turned
  // away here.
  if (entry.asked <= 0 || entry.box <= 0) return false;
  const int box = std::min(entry.box, MaxBox);
  // A clock set back (or a save from another device) counts as no time passed, not as due.
  const std::int64_t days = static_cast<std::int64_t>(today) - entry.lastDay;
  // Box 3 waits 3 days: last answered on day 100, the flag is due from day 103. Day 99 gives -1,
  // which is below even the 0 of box 1.
  return days >= SpacingDays[static_cast<std::size_t>(box)];
}

bool FlagMemory::IsDue(std::int32_t id, std::int32_t today) const {
  const FlagMemoryEntry* entry = Find(id);
  return entry && IsDue(*entry, today);
}

int FlagMemory::Box(std::int32_t id) const {
  const FlagMemoryEntry* entry = Find(id);
  return entry ? entry->box : 0;
}

void to_json(engine::Json& json, const FlagMemory& memory) {
  json = engine::Json::object();
  json["runs"] = memory.runs;
  engine::Json list = engine::Json::array();
  // The values carry no names, so their order here must match the indexes used in ReadFlagMemory.
  for (const FlagMemoryEntry& e : memory.flags)
    list.push_back(engine::Json::array({e.id, e.asked, e.missed, e.lastDay, e.lastRun, e.box}));
  json["flags"] = std::move(list);
}

FlagMemory ReadFlagMemory(const engine::Json& json, std::vector<std::string>& problems) {
  FlagMemory memory;
  if (!json.is_object()) {
    problems.push_back(std::string("memory: expected an object, found ") + json.type_name());
    return memory;
  }
  if (auto it = json.find("runs"); it != json.end()) {
    try {
      memory.runs = strict_json::ReadInt(*it, 0, IntMax);
    } catch (const std::exception& e) {
      // The count stays 0 here, but the entries read below can still raise it.
      problems.push_back("memory.runs: " + Reason(e));
    }
  }
  auto list = json.find("flags");
  if (list == json.end()) return memory;
  if (!list->is_array()) {
    problems.push_back(std::string("memory.flags: expected an array, found ") + list->type_name());
    return memory;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::Json& item = (*list)[i];
    const std::string where = "memory entry " + std::to_string(i) + ": ";
    if (!item.is_array() || item.size() != 6) {
      problems.push_back(where + "expected six integers, found " + item.dump() + "; dropped");
      continue;
    }
    FlagMemoryEntry entry;
    try {
      entry.id = strict_json::ReadInt(item[0], 1, IntMax);
      entry.asked = strict_json::ReadInt(item[1], 0, IntMax);
      // The upper bound is the `asked` just read, so that value has to come first.
      entry.missed = strict_json::ReadInt(item[2], 0, entry.asked);
      entry.lastDay = strict_json::ReadInt(item[3], 0, IntMax);
      entry.lastRun = strict_json::ReadInt(item[4], 0, IntMax);
      entry.box = strict_json::ReadInt(item[5], 0, FlagMemory::MaxBox);
    } catch (const std::exception& e) {
      problems.push_back(where + "expected six integers in range, found " + item.dump() + "; dropped");
      continue;
    }
    // The run counter never trails an answer it counted.
    memory.runs = std::max(memory.runs, entry.lastRun);
    auto at = LowerBound(memory.flags, entry.id);
    if (at != memory.flags.end() && at->id == entry.id) {
      problems.push_back(where + "a second entry of flag " + std::to_string(entry.id) +
                         ", merged with the first");
      // The larger figure is taken, not the sum, so a repeated entry is not counted twice: asked 5
      // and 7 give 7. Since each `missed` was within its own `asked`, the merged pair is too.
      at->asked = std::max(at->asked, entry.asked);
      at->missed = std::max(at->missed, entry.missed);
      at->lastDay = std::max(at->lastDay, entry.lastDay);
      at->lastRun = std::max(at->lastRun, entry.lastRun);
      // The lower box: a flag of doubtful record is reviewed sooner rather than later.
      at->box = std::min(at->box, entry.box);
      continue;
    }
    // `at` is still the sorted place for this id, which Find relies on later.
    memory.flags.insert(at, entry);
  }
  return memory;
}
