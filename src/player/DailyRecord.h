#pragma once
// The player's daily ten: the day of the last attempt that counted, which of its ten flags were answered
// right at the first tap, and the run of days in a row with a counted attempt. One attempt counts per day (a
// second one that day changes nothing); a day without one ends the run. Saved in the player record as the
// field "daily": {"day":20812,"marks":1015,"streak":3}.
#include <cstdint>

#include "engine/io/Json.h"

class DailyRecord {
 public:
  static constexpr std::int32_t Questions = 10;
  static constexpr std::int32_t NoDay = -1000000;  // before any attempt

  std::int32_t day = NoDay;  // days since 1970-01-01
  std::int32_t marks = 0;    // bit i: question i right at the first tap
  std::int32_t streak = 0;   // days in a row up to `day`

  // Counts an attempt of `today` unless one counted already that day; returns whether it counted.
  bool Record(std::int32_t today, std::int32_t answerMarks);
  [[nodiscard]] bool PlayedOn(std::int32_t today) const { return day == today; }
  // Right answers of the attempt of `today` (0 when there was none).
  [[nodiscard]] int RightOn(std::int32_t today) const;
  // The run of days as it stands on `today`: still alive when the last attempt was today or yesterday,
  // ended otherwise.
  [[nodiscard]] std::int32_t StreakOn(std::int32_t today) const;

  bool operator==(const DailyRecord&) const = default;
};

void to_json(engine::Json& json, const DailyRecord& record);
// Strict: see StrictJson.h. Throws on a wrong type, marks outside the ten bits or a negative run.
void from_json(const engine::Json& json, DailyRecord& record);
