#pragma once
// The date of the player's day: the device's local date as a day number (days since 1970-01-01), the one
// calendar notion the game needs (the daily ten, the run of days in a row). Day numbers are plain integer
// arithmetic on the proleptic Gregorian calendar, the same on every platform. Tests and scripts set the date.
#include <ctime>
#include <optional>

namespace engine {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31

  bool operator==(const CivilDate&) const = default;
};

class Calendar final {
 public:
  // Days since 1970-01-01 (negative before it) of a date, and back.
  [[nodiscard]] static int DayNumber(CivilDate date);
  [[nodiscard]] static CivilDate FromDayNumber(int dayNumber);
  // "2026-12-25" (four-digit year, a real day of that month), or nothing.
  [[nodiscard]] static std::optional<CivilDate> Parse(const char* text);

  // The local date of the moment `time` on the device's time zone: a new day begins at local midnight,
  // whatever the offset from UTC.
  [[nodiscard]] static int DayOf(std::time_t time);
  // Today on the device's clock in its local time zone, unless a date was set.
  [[nodiscard]] static int Today();
  // Fixes today's date (tests, `--date`); nothing goes back to the clock.
  static void SetToday(std::optional<int> dayNumber);

 private:
  static inline std::optional<int> _today;
};

}  // namespace engine
