/*
 * Keeps the streak by comparing day numbers, and reads and writes the record as JSON.
 */
#include "player/DailyRecord.h"

#include <bitset>
#include <limits>

#include "player/StrictJson.h"

bool DailyRecord::Record(std::int32_t today, std::int32_t answerMarks) {
  if (day == today) return false;
  // Last day 100 and streak 3: day 101 gives 4, day 103 gives 1, and so does an earlier day.
  streak = day == today - 1 ? streak + 1 : 1;
  day = today;
  // The mask is 1023, so bits above the ten questions are dropped.
  marks = answerMarks & ((1 << Questions) - 1);
  return true;
}

int DailyRecord::RightOn(std::int32_t today) const {
  if (day != today) return 0;
  // Marks 1015 has bit 3 clear among its ten bits, which gives 9.
  return static_cast<int>(std::bitset<Questions>(static_cast<unsigned>(marks)).count());
}

std::int32_t DailyRecord::StreakOn(std::int32_t today) const {
  return day == today || day == today - 1 ? streak : 0;
}

void to_json(engine::Json& json, const DailyRecord& record) {
  json = engine::Json::object();
  json["day"] = record.day;
  json["marks"] = record.marks;
  json["streak"] = record.streak;
}

void from_json(const engine::Json& json, DailyRecord& record) {
  strict_json::RequireObject(json);
  // Filled first and copied last: a throw leaves `record` untouched, and absent fields keep their
  // defaults.
  DailyRecord read;
  if (auto it = json.find("day"); it != json.end())
    read.day = strict_json::ReadInt(*it, std::numeric_limits<std::int32_t>::min() / 2,
                                    std::numeric_limits<std::int32_t>::max() / 2);
  if (auto it = json.find("marks"); it != json.end())
    read.marks = strict_json::ReadInt(*it, 0, (1 << DailyRecord::Questions) - 1);
  if (auto it = json.find("streak"); it != json.end())
    read.streak = strict_json::ReadInt(*it, 0, std::numeric_limits<std::int32_t>::max());
  record = read;
}
