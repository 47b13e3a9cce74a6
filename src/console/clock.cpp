/*
 * Reads the system clock as local time and turns such a reading into text or seconds. The
 * conversions use only the reading passed in, so one reading gives a date and time that belong
 * together.
 */
#include "console/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace quorvist {

ClockReading readSystemClock() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds, so the fraction fits them.
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,           local.tm_hour,
                      local.tm_min,         local.tm_sec,     static_cast<int>(millis)};
}

namespace {
std::string formatted(const char* pattern, int a, int b, int c) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}
}  // namespace

std::string dateText(const ClockReading& now) {
  return formatted("%02d-%02d-%04d", now.month, now.day, now.year);
}

std::string timeText(const ClockReading& now) {
  return formatted("%02d:%02d:%02d", now.hour, now.minute, now.second);
}

double secondsSinceMidnight(const ClockReading& now) {
  return now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
}

double clockSeconds(const ClockReading& now) {
  using namespace std::chrono;
  // Whole calendar days since 1970-01-01: 23:59:59 on January 31 and 00:00:01 on February 1 come
  // out 2 seconds apart.
  const sys_days day{year{now.year} / month{static_cast<unsigned>(now.month)} / now.day};
  return static_cast<double>(day.time_since_epoch().count()) * 86400.0 + secondsSinceMidnight(now);
}

}  // namespace quorvist
