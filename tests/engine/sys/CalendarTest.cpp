// Day numbers: the proleptic Gregorian calendar as days since 1970-01-01, both ways, across leap days and
// centuries, and the one date format of the command line.
#include "engine/sys/Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using engine::Calendar;
using engine::CivilDate;

TEST(CalendarTest, DayNumbersOfKnownDates) {
  struct Case {
    CivilDate date;
    int day;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},    {{1970, 3, 1}, 59},     {{2000, 1, 1}, 10957},
      {{2000, 2, 29}, 11016}, {{2000, 3, 1}, 11017},   {{2024, 2, 29}, 19782}, {{2100, 3, 1}, 47541},
      {{1900, 3, 1}, -25508}, {{2026, 12, 25}, 20812},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                 std::to_string(c.date.day));
    EXPECT_EQ(Calendar::DayNumber(c.date), c.day);
    EXPECT_EQ(Calendar::FromDayNumber(c.day), c.date);
  }
}

TEST(CalendarTest, EveryDayOfFourCenturiesGoesBothWaysAndFollowsTheLastOne) {
  CivilDate previous = Calendar::FromDayNumber(Calendar::DayNumber({1899, 12, 31}));
  for (int day = Calendar::DayNumber({1900, 1, 1}); day <= Calendar::DayNumber({2300, 1, 1}); ++day) {
    const CivilDate date = Calendar::FromDayNumber(day);
    ASSERT_EQ(Calendar::DayNumber(date), day);
    const bool nextDay = date.day == previous.day + 1 && date.month == previous.month;
    const bool nextMonth =
        date.day == 1 && (date.month == previous.month + 1 || (date.month == 1 && previous.month == 12));
    ASSERT_TRUE(nextDay || nextMonth) << day;
    previous = date;
  }
}

TEST(CalendarTest, ParseTakesRealDatesOnly) {
  EXPECT_EQ(Calendar::Parse("2026-12-25"), (CivilDate{2026, 12, 25}));
  EXPECT_EQ(Calendar::Parse("2024-02-29"), (CivilDate{2024, 2, 29}));
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-1-5", "26-12-25",
                          "2026/12/25", "2026-12-2x", "", "2026-12-250"}) {
    EXPECT_FALSE(Calendar::Parse(bad)) << bad;
  }
  EXPECT_FALSE(Calendar::Parse(nullptr));
}

// Sets the process's time zone for one test and puts back the one before.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) _before = before;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (_before) {
      ::setenv("TZ", _before->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> _before;
};

// The moment of a local wall-clock time in the current time zone.
std::time_t LocalMoment(CivilDate date, int hour, int minute) {
  std::tm t{};
  t.tm_year = date.year - 1900;
  t.tm_mon = date.month - 1;
  t.tm_mday = date.day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(CalendarTest, TheDayTurnsAtLocalMidnightAcrossMonthsYearsAndLeapDays) {
  // The first day of each pair with its number (counted apart, by another calendar library); the next day
  // follows it. Zones are POSIX rules, which need no time zone files: far east and west of UTC, and one
  // with summer time.
  struct Case {
    CivilDate first;
    int number;
  };
  const Case cases[] = {
      {{2026, 12, 25}, 20812}, {{2026, 12, 31}, 20818}, {{2026, 1, 31}, 20484}, {{2026, 4, 30}, 20573},
      {{2024, 2, 28}, 19781},  {{2024, 2, 29}, 19782},  {{2023, 2, 28}, 19416}, {{2000, 2, 28}, 11015},
      {{2100, 2, 28}, 47540},  {{1999, 12, 31}, 10956},
  };
  for (const char* zone :
       {"UTC0", "JST-9", "NZST-12NZDT,M9.5.0,M4.1.0/3", "HST10", "EST5EDT,M3.2.0,M11.1.0"}) {
    const TimeZone tz(zone);
    for (const Case& c : cases) {
      const CivilDate next = Calendar::FromDayNumber(c.number + 1);
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.first.year) + "-" +
                   std::to_string(c.first.month) + "-" + std::to_string(c.first.day));
      const std::time_t early = LocalMoment(c.first, 0, 1);
      const std::time_t late = LocalMoment(c.first, 23, 59);
      const std::time_t after = LocalMoment(next, 0, 1);
      ASSERT_EQ(after - late, 120) << "two minutes apart on the wall clock";
      EXPECT_EQ(Calendar::DayOf(early), c.number);
      EXPECT_EQ(Calendar::DayOf(late), c.number);
      EXPECT_EQ(Calendar::DayOf(after), c.number + 1);
    }
  }
  // The same moment is another day on either side of the date line.
  const std::time_t noonUtc = 20812 * 86400 + 12 * 3600;  // 2026-12-25 12:00 UTC
  {
    const TimeZone tz("LINT-14");
    EXPECT_EQ(Calendar::DayOf(noonUtc), 20813);
  }
  {
    const TimeZone tz("SST11");
    EXPECT_EQ(Calendar::DayOf(noonUtc), 20812);
  }
  {
    const TimeZone tz("BIT12");
    EXPECT_EQ(Calendar::DayOf(noonUtc), 20812);
    EXPECT_EQ(Calendar::DayOf(noonUtc - 1), 20811);
  }
}

TEST(CalendarTest, TodayIsTheLocalDateUnlessOneIsSet) {
  Calendar::SetToday(std::nullopt);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int expected = Calendar::DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
  // Around midnight the clock may turn between the two reads.
  EXPECT_LE(std::abs(Calendar::Today() - expected), 1);
  Calendar::SetToday(12345);
  EXPECT_EQ(Calendar::Today(), 12345);
  Calendar::SetToday(std::nullopt);
  EXPECT_LE(std::abs(Calendar::Today() - expected), 1);
}

}  // namespace
