#pragma once

#include <string>

namespace quorvist {

/// A reading of the local date and time.
struct ClockReading {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

/// The system clock's local time now.
ClockReading readSystemClock();

/// "MM-DD-YYYY", ten characters.
std::string dateText(const ClockReading& now);
/// "HH:MM:SS", eight characters, hour 0-23.
std::string timeText(const ClockReading& now);
/// The time of day in seconds since midnight, with fractions.
double secondsSinceMidnight(const ClockReading& now);
/// The reading in seconds from a fixed day on, so that a time across
/// midnight or a month's end is measured right.
double clockSeconds(const ClockReading& now);

}  // namespace quorvist
