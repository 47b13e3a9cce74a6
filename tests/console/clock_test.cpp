/*
 * Checks the date and time texts and the seconds count on fixed readings, and the system clock
 * only by range.
 */
#include "console/clock.h"

#include <gtest/gtest.h>

namespace quorvist {
namespace {

TEST(Clock, TextsHaveFixedWidths) {
  ClockReading reading{2026, 3, 7, 9, 5, 4, 250};
  EXPECT_EQ(dateText(reading), "03-07-2026");
  EXPECT_EQ(timeText(reading), "09:05:04");
  // The last field is milliseconds, so 250 adds a quarter second: 32400 + 300 + 4.25 = 32704.25.
  EXPECT_DOUBLE_EQ(secondsSinceMidnight(reading), 9 * 3600 + 5 * 60 + 4.25);
  ClockReading late{1999, 12, 31, 23, 59, 59, 999};
  EXPECT_EQ(dateText(late), "12-31-1999");
  EXPECT_EQ(timeText(late), "23:59:59");
}

TEST(Clock, SystemClockReadsAPlausibleLocalTime) {
  ClockReading now = readSystemClock();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.millisecond, 999);
  EXPECT_LT(secondsSinceMidnight(now), 86400.0);
}

}  // namespace
}  // namespace quorvist
