#include "console/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quorvist {

std::string numberText(long x) { return x < 0 ? std::to_string(x) : std::string(" ") += std::to_string(x); }

std::string trimmedNumberText(long x) { return std::to_string(x); }

namespace {

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i;
}

// The length of the exponent part at text[i] ("e+12", "D3"), 0 when the
// bytes there do not form one.
std::size_t exponentLength(std::string_view text, std::size_t i) {
  if (i >= text.size() || (text[i] != 'e' && text[i] != 'E' && text[i] != 'd' && text[i] != 'D')) return 0;
  std::size_t j = i + 1;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  std::size_t end = skipDigits(text, j);
  return end > j ? end - i : 0;
}

}  // namespace

double toValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  std::size_t start = i;
  std::size_t end = skipDigits(text, i);
  bool wholeDigits = end > start;
  if (end < text.size() && text[end] == '.') {
    std::size_t fractionEnd = skipDigits(text, end + 1);
    if (!wholeDigits && fractionEnd == end + 1) return 0;
    end = fractionEnd;
  } else if (!wholeDigits) {
    return 0;
  }
  std::string number(text.substr(start, end - start));
  std::size_t exponent = exponentLength(text, end);
  if (exponent > 0) (number += 'e') += text.substr(end + 1, exponent - 1);
  double value = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) value = HUGE_VAL;
  return negative ? -value : value;
}

namespace {

// A whole-valued double as a long, held to the range a long has: numbers
// read from files may be of any size, and nothing the program does with
// them asks for more. Not-a-number gives 0.
long clampedLong(double whole) {
  // 2^63 exactly; every double below it converts.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::isnan(whole)) return 0;
  if (whole >= kLimit) return std::numeric_limits<long>::max();
  if (whole < -kLimit) return std::numeric_limits<long>::min();
  return static_cast<long>(whole);
}

}  // namespace

long roundHalfEven(double x) {
  double below = std::floor(x);
  double rest = x - below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0)) below += 1;
  return clampedLong(below);
}

long integerPart(double x) { return clampedLong(std::floor(x)); }

}  // namespace quorvist
