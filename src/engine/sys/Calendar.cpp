/*
 * Turns calendar dates into day counts and back with integer arithmetic alone, so a date can be
 * checked by a round trip through both conversions. Moments in time are first split into local
 * date fields and then numbered the same way. A date fixed by SetToday is held in shared state and
 * takes precedence over the clock.
 */
#include "engine/sys/Calendar.h"

#include <cstring>
#include <ctime>

namespace engine {

// Howard Hinnant's days-from-civil and civil-from-days: eras of 400 years, March-based years so that the
// leap day ends a year.
int Calendar::DayNumber(CivilDate date) {
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first: year -1 belongs to era
  // -1, not 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // March becomes 0 and February 11. For 1970-01-01, y is 1969, era 4, yoe 369, mp 10, doy 306 and
  // doe 135080, giving day 0.
  const int mp = (date.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate Calendar::FromDayNumber(int dayNumber) {
  const int z = dayNumber + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // The last term keeps an era's final day, doe 146096, in year 399 instead of 400.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.day = doy - (153 * mp + 2) / 5 + 1;
  date.month = mp < 10 ? mp + 3 : mp - 9;
  date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

std::optional<CivilDate> Calendar::Parse(const char* text) {
  if (!text || std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const auto number = [text](int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  // A day past the month's end comes back as another date.
  if (FromDayNumber(DayNumber(date)) != date) return std::nullopt;
  return date;
}

int Calendar::DayOf(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

int Calendar::Today() {
  if (_today) return *_today;
  return DayOf(std::time(nullptr));
}

void Calendar::SetToday(std::optional<int> dayNumber) {
  _today = dayNumber;
}

}  // namespace engine
