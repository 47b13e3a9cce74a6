/*
 * Pins down how numbers become text, how text becomes a number, and how doubles become whole
 * numbers. The conversions are tested apart in tables, then chained at the end, where a text too
 * large for the integer range must still come out as a limit of that range.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "console/case_name.h"

namespace quorvist {
namespace {

// The leading blank stands where a minus sign would, so 1 takes two characters just as -3 does.
// The trimmed form drops it, which is what a file name needs.
TEST(NumberText, LeadingBlankForZeroAndPositiveValues) {
  EXPECT_EQ(numberText(5), " 5");
  EXPECT_EQ(numberText(1).size(), 2U);
  EXPECT_EQ(numberText(0), " 0");
  EXPECT_EQ(numberText(-3), "-3");
  EXPECT_EQ(numberText(26543), " 26543");
  EXPECT_EQ(trimmedNumberText(5), "5");
  EXPECT_EQ(trimmedNumberText(0), "0");
  EXPECT_EQ(trimmedNumberText(-3), "-3");
  EXPECT_EQ("compre" + trimmedNumberText(1) + ".txt", "compre1.txt");
}

struct ValueCase {
  std::string name;
  std::string text;
  double value;
};

class ToValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ToValue, NumberTheTextBeginsWith) { EXPECT_DOUBLE_EQ(toValue(GetParam().text), GetParam().value); }

// The longest beginning that forms a number counts, after leading blanks. "1e" gives 1 because the
// exponent has no digits, "2D3" gives 2000 because D marks an exponent as E does, and "25e-1x"
// stops at the x with 2.5.
INSTANTIATE_TEST_SUITE_P(
    NumberText, ToValue,
    ::testing::Values(ValueCase{"Empty", "", 0}, ValueCase{"Blanks", "   ", 0}, ValueCase{"Digits", "42", 42},
                      ValueCase{"DigitsThenLetters", "12ab", 12}, ValueCase{"LettersAlone", "abc", 0},
                      ValueCase{"LettersBeforeDigits", "x12", 0},
                      ValueCase{"LeadingBlanksAndExponent", "  -3.5e2", -350}, ValueCase{"PlusSign", "+7", 7},
                      ValueCase{"ExponentWithoutDigits", "1e", 1},
                      ValueCase{"BasicDoubleExponent", "2D3", 2000}, ValueCase{"FractionOnly", ".5", 0.5},
                      ValueCase{"PointAlone", ".", 0}, ValueCase{"SignAlone", "-", 0},
                      ValueCase{"TrailingPoint", "7.", 7}, ValueCase{"StopsAtABlank", "3 4", 3},
                      ValueCase{"NegativeExponent", "25e-1x", 2.5}),
    testing::CaseName());

constexpr long kLongest = std::numeric_limits<long>::max();
constexpr long kLeast = std::numeric_limits<long>::min();

struct RoundCase {
  double x;
  long nearest;
  long integer;
};

class Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, HalvesToEvenAndIntegerPartDown) {
  EXPECT_EQ(roundHalfEven(GetParam().x), GetParam().nearest) << GetParam().x;
  EXPECT_EQ(integerPart(GetParam().x), GetParam().integer) << GetParam().x;
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while the integer part goes
// down, so -2.5 gives -3. The value 9223372036854775808.0 is one past the largest 64-bit long, and
// a double cannot hold that largest long exactly. NaN gives 0.
INSTANTIATE_TEST_SUITE_P(
    NumberText, Rounding,
    ::testing::Values(RoundCase{2.5, 2, 2}, RoundCase{3.5, 4, 3}, RoundCase{-2.5, -2, -3},
                      RoundCase{-0.5, 0, -1}, RoundCase{2.7, 3, 2}, RoundCase{2.49, 2, 2},
                      RoundCase{0.0, 0, 0}, RoundCase{-1.2, -1, -2}, RoundCase{17.0, 17, 17},
                      RoundCase{9e99, kLongest, kLongest}, RoundCase{-1e300, kLeast, kLeast},
                      RoundCase{HUGE_VAL, kLongest, kLongest},
                      RoundCase{9223372036854775808.0, kLongest, kLongest},
                      RoundCase{-9223372036854775808.0, kLeast, kLeast}, RoundCase{std::nan(""), 0, 0}),
    [](const auto& testCase) {
      // Test names take letters, digits and underscores, so -0.5 becomes "minus0point5".
      std::ostringstream x;
      x << testCase.param.x;
      std::string name;
      for (char c : x.str()) {
        name += c == '-' ? "minus" : c == '.' ? "point" : c == '+' ? "plus" : std::string(1, c);
      }
      return name;
    });

TEST(NumberText, OutOfRangeTextsClamp) {
  EXPECT_EQ(roundHalfEven(toValue("9e99")), kLongest);
  EXPECT_EQ(roundHalfEven(toValue("-1e999")), kLeast);
}

}  // namespace
}  // namespace quorvist
