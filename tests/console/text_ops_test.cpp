/*
 * Checks the console's string helpers at their edges. Counts beyond the text are cut to what is
 * there, middlePart counts positions from 1, and upper leaves bytes outside a to z as they are.
 */
#include "console/text_ops.h"

#include <gtest/gtest.h>

namespace quorvist {
namespace {

TEST(TextOps, UpperTouchesOnlyAToZ) {
  EXPECT_EQ(upper("pacman 1.2-b"), "PACMAN 1.2-B");
  // The escape ends at t, which is no hex digit, so the literal has three bytes.
  EXPECT_EQ(upper("\x82t\xE9"), "\x82T\xE9");
  EXPECT_EQ(upper(""), "");
}

TEST(TextOps, PartsAtTheirEdges) {
  EXPECT_EQ(leftPart("abc", 2), "ab");
  EXPECT_EQ(leftPart("abc", 9), "abc");
  EXPECT_EQ(leftPart("abc", 0), "");
  EXPECT_EQ(rightPart("abc", 2), "bc");
  EXPECT_EQ(rightPart("abc", 9), "abc");
  EXPECT_EQ(rightPart("abc", 0), "");
  EXPECT_EQ(middlePart("abcdef", 2, 3), "bcd");
  // Position 5 is e, so only two of the nine characters asked for exist.
  EXPECT_EQ(middlePart("abcdef", 5, 9), "ef");
  EXPECT_EQ(middlePart("abc", 4, 1), "");
  EXPECT_EQ(middlePart("abcdef", 3), "cdef");
  EXPECT_EQ(middlePart("abc", 4), "");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(repeated(4, '\xCD'), "\xCD\xCD\xCD\xCD");
  EXPECT_EQ(repeated(0, 'x'), "");
}

TEST(TextOps, ComparisonIsByUnsignedBytes) {
  EXPECT_LT(compareTexts("ABC", "ABD"), 0);
  EXPECT_LT(compareTexts("AB", "ABC"), 0);
  EXPECT_GT(compareTexts("abc", "ABC"), 0);
  EXPECT_GT(compareTexts("\x82", "z"), 0);  // above 127 sorts after ASCII
  EXPECT_EQ(compareTexts("same", "same"), 0);
  EXPECT_LT(compareTexts("", "a"), 0);
}

}  // namespace
}  // namespace quorvist
