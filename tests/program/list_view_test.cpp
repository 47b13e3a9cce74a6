/*
 * Checks the logic of a scrolling list: moving the current entry, keeping it in bounds, picking
 * one at random, finding one by typed letters, and drawing the window with its scroll marks.
 * Entries count from 1. A move or a random pick yields a raw number that may lie outside the list,
 * and boundedEntry then brings it back in. Where two orders of the same steps exist, the cases pin
 * down what each one leaves behind, since the difference shows only in an empty list or in a
 * colour.
 */
#include "program/list_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "program/program_state.h"
#include "program/screen_regions.h"

namespace quorvist {
namespace {

// The results are raw: PgUp from 5 is expected to be exactly 5 - kPageSize, even where that is
// below 1, because the bounds are applied in a separate step. A key that is no move key, such as
// F5 or scan code 0, leaves the entry alone.
TEST(MovedEntryTest, MoveKeysMoveByOneByAWindowOrToAnEnd) {
  struct Case {
    int scanCode, current, expected;
  };
  for (const Case& c : std::vector<Case>{{keys::kDown, 5, 6},
                                         {keys::kUp, 5, 4},
                                         {keys::kPgDn, 5, 5 + kPageSize},
                                         {keys::kPgUp, 5, 5 - kPageSize},
                                         {keys::kHome, 30, 1},
                                         {keys::kEnd, 3, 40},
                                         {keys::kF5, 5, 5},
                                         {0, 5, 5}}) {
    EXPECT_EQ(movedEntry(c.current, c.scanCode, 40), c.expected) << c.scanCode;
  }
}

TEST(BoundedEntryTest, KeepsTheEntryInsideTheListInEitherOrder) {
  struct Case {
    int current, count, expected;
  };
  // With at least one entry the two limits cannot contradict each other, so both orders must agree
  // on the same cases.
  for (BoundsOrder order : {BoundsOrder::lowerThenUpper, BoundsOrder::upperElseLower}) {
    for (const Case& c : std::vector<Case>{
             {0, 5, 1}, {-16, 5, 1}, {1, 5, 1}, {5, 5, 5}, {6, 5, 5}, {22, 5, 5}, {3, 1, 1}, {18, 20, 18}}) {
      EXPECT_EQ(boundedEntry(c.current, c.count, order), c.expected) << c.current << " of " << c.count;
    }
  }
}

// The orders differ only for an empty list: the game panel ends on 0
// whatever the key, the option panel moves between 0 and 1.
TEST(BoundedEntryTest, AnEmptyListTellsTheOrdersApart) {
  struct Case {
    BoundsOrder order;
    int current, expected;
  };
  // With a count of 0 the limits contradict each other. lowerThenUpper lifts 0 to 1 and then
  // lowers it to the count, 0. upperElseLower applies only one limit: 1 is above 0 and becomes 0,
  // while 0 is not above the count, is below 1 and becomes 1. Swapping the orders would change
  // what an empty panel shows.
  for (const Case& c : std::vector<Case>{{BoundsOrder::lowerThenUpper, 1, 0},
                                         {BoundsOrder::lowerThenUpper, 0, 0},
                                         {BoundsOrder::lowerThenUpper, -16, 0},
                                         {BoundsOrder::upperElseLower, 1, 0},
                                         {BoundsOrder::upperElseLower, 0, 1},
                                         {BoundsOrder::upperElseLower, -16, 1},
                                         {BoundsOrder::upperElseLower, 17, 0}}) {
    EXPECT_EQ(boundedEntry(c.current, 0, c.order), c.expected) << c.current;
  }
}

// The expected value is unit times count with the fraction dropped: 0.55 of 10 is 5.5 and gives 5.
// The result therefore runs from 0 to count - 1, not from 1 to count, and needs the bounds
// afterwards.
TEST(RandomEntryTest, SubtractsOneInsideTheIntegerPart) {
  struct Case {
    double unit;
    int count, expected;
  };
  for (const Case& c : std::vector<Case>{{0.0, 10, 0},
                                         {0.05, 10, 0},
                                         {0.1, 10, 1},
                                         {0.15, 10, 1},
                                         {0.55, 10, 5},
                                         {0.999, 10, 9},
                                         {0.5, 1, 0},
                                         {0.999, 2000, 1998}}) {
    EXPECT_EQ(randomEntry(c.unit, c.count), c.expected) << c.unit << " of " << c.count;
  }
}

TEST(RandomEntryTest, AfterTheBoundsTheFirstEntryIsTwiceAsLikelyAndTheLastNeverPicked) {
  constexpr int kGames = 4;
  constexpr int kSteps = 4000;
  std::map<int, int> hits;
  for (int step = 0; step < kSteps; ++step) {
    // Even steps stand in for random numbers, so the counts are exact. The added half keeps each
    // product off a whole number: step 999 gives 0.9995 and step 1000 gives 1.0005.
    const double unit = (step + 0.5) / kSteps;
    ++hits[boundedEntry(randomEntry(unit, kGames), kGames, BoundsOrder::lowerThenUpper)];
  }
  // Raw entries 0 and 1 both end on 1 after the bounds, 1000 steps each, so entry 1 gets 2000 of
  // the 4000. Raw 2 and 3 get 1000 each, and raw 4 does not occur.
  EXPECT_EQ(hits[1], 2 * kSteps / kGames);
  EXPECT_EQ(hits[2], kSteps / kGames);
  EXPECT_EQ(hits[3], kSteps / kGames);
  EXPECT_EQ(hits.count(kGames), 0u);
}

// The two panels' texts: the game panel searches a description whole, the
// option panel a switch text from its second character, so the dash takes
// no part.
enum class Texts { descriptions, switchesAfterTheDash };

struct TypeAheadCase {
  const char* name;
  Texts texts;
  std::string typed;
  int selected;
  std::string searchText;
};

class TypeAheadTest : public ::testing::TestWithParam<TypeAheadCase> {
 protected:
  const std::vector<std::string> descriptions = {"Galaga", "Galaxian", "Gauntlet", "Pac-Man",
                                                 "Pengo",  "1942",     " Tetris"};
  const std::vector<std::string> switches = {"-sound", "-soundcard", "-sr", "-joy", "-", "-9"};
  ProgramState state;
  // Starts on an entry that a failed search must leave selected; the cases that expect 3 with an
  // empty prefix rely on it.
  int current = 3;

  void type(const TypeAheadCase& c) {
    const std::vector<std::string>& list = c.texts == Texts::descriptions ? descriptions : switches;
    // Entries are numbered from 1 and the vector from 0. The returned view points into the
    // fixture's own strings, which outlive the calls.
    const EntryText text = [&](int i) -> std::string_view {
      const std::string_view whole = list[static_cast<std::size_t>(i - 1)];
      // substr(1) throws on an empty text, so that one is returned whole. A bare "-" is long
      // enough and gives an empty text.
      if (c.texts == Texts::descriptions || whole.empty()) return whole;
      return whole.substr(1);
    };
    // One call for each character, as from the keyboard; state carries the prefix and current the
    // selection from one key to the next.
    for (char typed : c.typed) typeAhead(state, current, static_cast<int>(list.size()), text, typed);
  }
};

TEST_P(TypeAheadTest, SelectsTheFirstEntryWithThePrefix) {
  const TypeAheadCase& c = GetParam();
  type(c);
  EXPECT_EQ(current, c.selected);
  EXPECT_EQ(state.searchText, c.searchText);
  // The length is kept beside the text in the state, and the two must agree after each fallback or
  // reset as well.
  EXPECT_EQ(state.searchLength, static_cast<int>(c.searchText.size()));
}

// When the longer prefix matches nothing, the last key is tried alone. "ppe" goes p to Pac-Man,
// "pp" to nothing and so back to "p", then "pe" to Pengo, entry 5. If the key alone fails too, as
// in "gx", the prefix is emptied and the selection stays where the last match put it, on 1.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, TypeAheadTest,
    ::testing::Values(
        TypeAheadCase{"FirstLetter", Texts::descriptions, "g", 1, "g"},
        TypeAheadCase{"LongerPrefix", Texts::descriptions, "gau", 3, "gau"},
        TypeAheadCase{"CaseIgnoredTypedCaseKept", Texts::descriptions, "GaLAx", 2, "GaLAx"},
        TypeAheadCase{"SameLetterTwiceFallsBackToTheLetter", Texts::descriptions, "pp", 4, "p"},
        TypeAheadCase{"FallbackThenContinues", Texts::descriptions, "ppe", 5, "pe"},
        TypeAheadCase{"NoEntryKeepsSelectionAndEmptiesPrefix", Texts::descriptions, "x", 3, ""},
        TypeAheadCase{"NoEntryAfterAMatch", Texts::descriptions, "gx", 1, ""},
        TypeAheadCase{"Digit", Texts::descriptions, "1", 6, "1"},
        TypeAheadCase{"SpaceFindsADescriptionThatBeginsWithOne", Texts::descriptions, " t", 7, " t"},
        TypeAheadCase{"SpaceMatchesNoEntry", Texts::switchesAfterTheDash, " ", 3, ""},
        TypeAheadCase{"SwitchSkipsTheDash", Texts::switchesAfterTheDash, "s", 1, "s"},
        TypeAheadCase{"SwitchPrefix", Texts::switchesAfterTheDash, "soundc", 2, "soundc"},
        TypeAheadCase{"TheDashIsNeverMatched", Texts::switchesAfterTheDash, "-", 3, ""},
        TypeAheadCase{"ABareDashMatchesNothing", Texts::switchesAfterTheDash, "9", 6, "9"},
        TypeAheadCase{"SwitchFallsBackToTheKeyAlone", Texts::switchesAfterTheDash, "sj", 4, "j"}),
    [](const auto& test) { return std::string(test.param.name); });

// The count of entries is not passed in, so the callback is also called for entries past the end
// of a short list and has to cope with them itself.
TEST(DrawWindowRowsTest, HandsEveryWindowRowItsEntryFromTheCurrentOne) {
  std::vector<std::pair<int, int>> drawn;
  drawWindowRows(40, [&](int row, int entry) { drawn.emplace_back(row, entry); });
  ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kPageSize));
  EXPECT_EQ(drawn.front(), std::make_pair(kWindowTopRow, 40));
  EXPECT_EQ(drawn.back(), std::make_pair(kWindowBottomRow, 40 + kPageSize - 1));
}

struct MarksCase {
  const char* name;
  MarksOrder order;
  int current, count;
  char top, bottom;
  // The foreground colour after the call: 15 when an arrow was drawn last, 4 when a frame line
  // was.
  int colourLeft;
};

class ScrollMarksTest : public ::testing::TestWithParam<MarksCase> {};

// Where the list can move on an arrow (white), where it cannot the red
// frame line. The order shows in the colour left current for what the
// panel prints next.
TEST_P(ScrollMarksTest, MarkColumn58) {
  const MarksCase& c = GetParam();
  Screen screen;
  // A character that is no mark, so that a row left undrawn can be told from one drawn.
  screen.printAt(kWindowTopRow, kDividerColumn, "?");
  screen.printAt(kWindowBottomRow, kDividerColumn, "?");
  drawScrollMarks(screen, c.current, c.count, c.order);
  // The screen holds bytes, while a plain char may be signed; without the cast a code above 127
  // would compare as a negative number.
  EXPECT_EQ(screen.charAt(kWindowTopRow, kDividerColumn), static_cast<std::uint8_t>(c.top));
  EXPECT_EQ(screen.charAt(kWindowBottomRow, kDividerColumn), static_cast<std::uint8_t>(c.bottom));
  EXPECT_EQ(screen.foreground(), c.colourLeft);
}

// On the first of 30 entries the top gets the frame and the bottom the arrow, so framesFirst ends
// on 15 and arrowsFirst on 4. In the middle only arrows are drawn, and with one entry only frames,
// so the order no longer matters there. With current 0 the top row gets no mark and keeps its "?",
// while the bottom gets the frame because current equals count.
INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollMarksTest,
    ::testing::Values(
        MarksCase{"FirstFramesFirst", MarksOrder::framesFirst, 1, 30, kFrameVertical, kArrowDown, 15},
        MarksCase{"FirstArrowsFirst", MarksOrder::arrowsFirst, 1, 30, kFrameVertical, kArrowDown, 4},
        MarksCase{"Middle", MarksOrder::arrowsFirst, 5, 30, kArrowUp, kArrowDown, 15},
        MarksCase{"LastFramesFirst", MarksOrder::framesFirst, 30, 30, kArrowUp, kFrameVertical, 15},
        MarksCase{"LastArrowsFirst", MarksOrder::arrowsFirst, 30, 30, kArrowUp, kFrameVertical, 4},
        MarksCase{"OneEntry", MarksOrder::framesFirst, 1, 1, kFrameVertical, kFrameVertical, 4},
        MarksCase{"EmptyTable", MarksOrder::arrowsFirst, 0, 0, '?', kFrameVertical, 4}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvist
