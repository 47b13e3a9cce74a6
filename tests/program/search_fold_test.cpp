/*
 * Checks that texts in code page 437 and in UTF-8 fold to one lower-case form without accents, so
 * that either can be searched alike. Each case picks one of the two functions and compares what it
 * appends.
 */
#include "program/search_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "console/case_name.h"

namespace quorvist {
namespace {

// The text is raw bytes in the encoding that utf8 selects, while folded is UTF-8 for both: the
// single byte C4 comes out as three bytes.
struct FoldCase {
  const char* name;
  std::string text;
  bool utf8;
  std::string folded;
};

class SearchFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(SearchFoldTest, FoldsToOneFormPerLetter) {
  const FoldCase& c = GetParam();
  // Starts filled, because the functions must append and not overwrite.
  std::string folded = "kept ";
  if (c.utf8) {
    appendFoldedUtf8(folded, c.text);
  } else {
    appendFoldedCp437(folded, c.text);
  }
  EXPECT_EQ(folded, "kept " + c.folded);
}

// Some literals are split because a hex escape takes in every hex digit that follows: unsplit, the
// e after \xE1 would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, SearchFoldTest,
    ::testing::Values(
        FoldCase{"AsciiLowerCase", "Ms. PAC-Man 1981", false, "ms. pac-man 1981"},
        FoldCase{"Cp437Accents", "Pok\x82mon \x90LAN \x9A\x81 \xA4\xA5", false, "pokemon elan uu nn"},
        FoldCase{"Cp437Ligatures",
                 "\x91\x92 Stra\xE1"
                 "e",
                 false, "aeae strasse"},
        FoldCase{"Cp437GreekCapitalToSmall", "\xE2\xE3", false, "\xCE\xB3\xCF\x80"},
        FoldCase{"Cp437BoxDrawingKept", "\xC4", false, "\xE2\x94\x80"},
        FoldCase{"ControlBytesSeparateWords",
                 "a\tb\x01"
                 "c",
                 false, "a b c"},
        FoldCase{"Utf8LatinOne", "Pok\xC3\xA9mon \xC3\x89LAN \xC3\x9F", true, "pokemon elan ss"},
        FoldCase{"Utf8LatinExtended",
                 "Tait\xC5\x8D \xC5\x81\xC3\xB3"
                 "d\xC5\xBA \xC5\x92uvre",
                 true, "taito lodz oeuvre"},
        FoldCase{"Utf8GreekAndCyrillic", "\xCE\xA9 \xD0\x94 \xD0\x81", true, "\xCF\x89 \xD0\xB4 \xD1\x91"},
        FoldCase{"Utf8SignsKept", "\xC3\x97\xC3\xB7", true, "\xC3\x97\xC3\xB7"},
        FoldCase{"Utf8ThreeBytesKept", "\xE3\x82\xB3", true, "\xE3\x82\xB3"},
        FoldCase{"InvalidUtf8PassesAsItIs", "\xC3 x\x82", true, "\xC3 x\x82"}),
    testing::CaseName());

}  // namespace
}  // namespace quorvist
