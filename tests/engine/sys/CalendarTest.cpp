// Day numbers: the proleptic Gregorian calendar as days since 1970-01-01, both ways, across leap days and
// centuries, and the one date format of the command line.
#include "engine/sys/Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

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
