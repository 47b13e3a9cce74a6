#pragma once

#include <string>
#include <string_view>

namespace quorvist {

/// The decimal text of a whole number: a leading blank for zero and
/// positive values, a minus sign otherwise (5 -> " 5", -3 -> "-3").
std::string numberText(long x);
/// The same without leading blanks (5 -> "5").
std::string trimmedNumberText(long x);
/// The number the text begins with after leading blanks (digits with an
/// optional sign, decimal point and exponent); 0 when it begins with none.
double toValue(std::string_view text);
/// Rounds to the nearest whole number, halves to the even neighbour, as a
/// number used as a row, column, count or index is rounded. Beyond the
/// range of a long the nearest end of it; not-a-number gives 0.
long roundHalfEven(double x);
/// The largest whole number not above x (2.7 -> 2, -0.5 -> -1), held to
/// the range of a long as roundHalfEven is.
long integerPart(double x);

}  // namespace quorvist
