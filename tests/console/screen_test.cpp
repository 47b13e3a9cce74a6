/*
 * Checks the screen model at two levels: where a print puts its text and the cursor, and what a
 * frame reports as changed. The print tests run tables of actions on a new screen and compare the
 * cursor and some stretches of text. The change tests call takeChanges first to mark the start of
 * a frame, then write, then call it again to see the difference. Rows and columns count from 1,
 * while the change lists use one index from 0 that runs along the rows.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/case_name.h"
#include "console/fatal_error.h"
#include "console/text_ops.h"

namespace quorvist {
namespace {

// A stretch of text expected at a position.
struct Expected {
  int row;
  int col;
  std::string text;
};

struct PrintCase {
  std::string name;
  // Runs on a new screen whose cursor stands at row 1, column 1.
  std::function<void(Screen&)> actions;
  int cursorRow;
  int cursorColumn;
  // May be empty when the cursor position is the whole point of the case.
  std::vector<Expected> texts;
};

// Columns count from 1 and string positions from 0, so column 5 is read from position 4.
std::string textAt(const Screen& screen, int row, int col, std::size_t length) {
  return screen.rowText(row).substr(static_cast<std::size_t>(col - 1), length);
}

// Both print suites share this check. Blanks in an expected text are compared too, so " abc " also
// proves that the cells on either side of the word are empty.
void checkCase(const PrintCase& c) {
  Screen screen;
  c.actions(screen);
  EXPECT_EQ(screen.cursorRow(), c.cursorRow) << "cursor row";
  EXPECT_EQ(screen.cursorColumn(), c.cursorColumn) << "cursor column";
  for (const Expected& e : c.texts) {
    EXPECT_EQ(textAt(screen, e.row, e.col, e.text.size()), e.text) << "row " << e.row << ", column " << e.col;
  }
}

class PrintRules : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintRules, CursorAndCells) { checkCase(GetParam()); }

// Both texts are longer than an 80-column row: 85 characters leave 5 for the next row and 90 leave
// 10.
const std::string k85 = repeated(85, 'x');
const std::string k90 = repeated(90, 'y');

INSTANTIATE_TEST_SUITE_P(
    Screen, PrintRules,
    ::testing::Values(
        PrintCase{"EndsTheLine", [](Screen& s) { s.printAt(3, 5, "abc"); }, 4, 1, {{3, 4, " abc "}}},
        PrintCase{"StaysOnTheLine",
                  [](Screen& s) { s.printAt(3, 5, "abc", LineEnd::stay); },
                  3,
                  8,
                  {{3, 5, "abc"}}},
        PrintCase{"TextThatDoesNotFitStartsTheNextRow",
                  [](Screen& s) {
                    // "abc" fills columns 75 to 77 and leaves three cells. The seven letters that
                    // follow do not fit, so they go to row 3 whole instead of being split.
                    s.printAt(2, 75, "abc", LineEnd::stay);
                    s.print("defghij");
                  },
                  4,
                  1,
                  {{2, 75, "abc   "}, {3, 1, "defghij"}}},
        PrintCase{"TextThatFitsExactlyEndsAtColumn80WithoutABlankLine",
                  [](Screen& s) {
                    // "fgh" takes columns 78 to 80 exactly. Filling the row and ending the line
                    // count as one move, so "next" lands on row 3 and not on row 4.
                    s.printAt(2, 75, "abc", LineEnd::stay);
                    s.print("fgh");
                    s.print("next");
                  },
                  4,
                  1,
                  {{2, 75, "abcfgh"}, {3, 1, "next"}}},
        PrintCase{"LongTextWrapsToTheNextRow",
                  [](Screen& s) { s.printAt(1, 1, k85); },
                  3,
                  1,
                  {{1, 1, repeated(80, 'x')}, {2, 1, "xxxxx "}}},
        PrintCase{"LongTextAfterColumn1EndsTheLineFirst",
                  [](Screen& s) {
                    // A text too long for any row still starts on a row of its own when the cursor
                    // is past column 1: 80 characters go to row 2 and the other 10 to row 3.
                    s.printAt(1, 10, "ab", LineEnd::stay);
                    s.print(k90);
                  },
                  4,
                  1,
                  {{1, 10, "ab "}, {2, 1, repeated(80, 'y')}, {3, 1, repeated(10, 'y') + " "}}},
        PrintCase{"Column80CharacterEndingTheLine",
                  [](Screen& s) { s.printAt(5, 80, "Z"); },
                  6,
                  1,
                  {{5, 79, " Z"}, {6, 1, " "}}},
        PrintCase{"Column80CharacterStayingMovesOnAnyway",
                  [](Screen& s) { s.printAt(5, 80, "Z", LineEnd::stay); },
                  6,
                  1,
                  {{5, 80, "Z"}}},
        PrintCase{"Column80RewrittenInPlace",
                  [](Screen& s) {
                    // Writing column 80 moves the cursor to row 6, yet the cell can be addressed
                    // again without shifting anything. After "B" the cursor is back at row 6,
                    // where "next" goes.
                    s.printAt(5, 80, "A");
                    s.printAt(5, 80, "B");
                    s.print("next");
                  },
                  7,
                  1,
                  {{5, 80, "B"}, {6, 1, "next"}}},
        PrintCase{"EmptyTextEndingTheLineMakesAnEmptyLine",
                  [](Screen& s) {
                    // The first empty print ends row 5, where the cursor stands at column 10; the
                    // second leaves row 6 empty. The cursor ends on row 7.
                    s.printAt(5, 10, "", LineEnd::stay);
                    s.print("");
                    s.print("");
                  },
                  7,
                  1,
                  {}},
        PrintCase{"EndingRow24ScrollsRows1To24",
                  [](Screen& s) {
                    // Ending row 24 moves rows 2 to 24 up by one: "second" goes to row 1, "bottom"
                    // to row 23, and "top" is lost. Row 25 takes no part, so "fixed" stays.
                    s.printAt(1, 1, "top");
                    s.printAt(2, 1, "second");
                    s.printAt(25, 1, "fixed", LineEnd::stay);
                    s.printAt(24, 1, "bottom");
                  },
                  24,
                  1,
                  {{1, 1, "second"}, {23, 1, "bottom"}, {24, 1, "      "}, {25, 1, "fixed"}}},
        PrintCase{"Column80OnRow24ScrollsOnce",
                  [](Screen& s) {
                    // The character fills column 80 and also ends the line. One scroll takes
                    // "above" from row 22 to row 21; a second would show it on row 20.
                    s.printAt(22, 1, "above");
                    s.printAt(24, 80, "Z");
                  },
                  24,
                  1,
                  {{21, 1, "above"}, {23, 80, "Z"}, {24, 80, " "}}},
        PrintCase{"EndingRow25ScrollsRows1To24AndGoesToRow24",
                  [](Screen& s) {
                    // "last" scrolls from row 24 to 23 when its own line ends, and on to 22 when
                    // row 25 ends its line. "status" stays in place and the cursor goes to row 24.
                    s.printAt(24, 1, "last");
                    s.printAt(25, 1, "status");
                  },
                  24,
                  1,
                  {{22, 1, "last"}, {23, 1, "    "}, {25, 1, "status"}}},
        PrintCase{"PrintingAtTheCursorOnRow24KeepsScrolling",
                  [](Screen& s) {
                    // The cursor returns to row 24 after each print, so every line is written
                    // there and pushed up by the ones after it.
                    s.moveCursor(24, 1);
                    s.print("one");
                    s.print("two");
                    s.print("three");
                  },
                  24,
                  1,
                  {{21, 1, "one"}, {22, 1, "two"}, {23, 1, "three"}}},
        PrintCase{"NumberWithOneBlankStaysOnTheLine",
                  [](Screen& s) {
                    // A number carries a sign position in front and one blank behind: " 5 " takes
                    // columns 3 to 5 and "-3 " columns 6 to 8, which leaves the cursor at 9.
                    s.printAt(1, 1, "n=", LineEnd::stay);
                    s.printNumber(5);
                    s.printNumber(-3);
                  },
                  1,
                  9,
                  {{1, 1, "n= 5 -3 "}}},
        PrintCase{"NumberThatDoesNotFitStartsTheNextRow",
                  [](Screen& s) {
                    // Three cells are left from column 78, too few for " 123", so the number moves
                    // to row 2 as a whole.
                    s.printAt(1, 78, "", LineEnd::stay);
                    s.printNumber(123);
                  },
                  2,
                  6,
                  {{2, 1, " 123 "}}}),
    testing::CaseName());

// Zones are 14 columns wide and start at columns 1, 15, 29, 43 and 57. Instead of moving to column
// 71, the line ends.
class PrintZones : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintZones, CursorAndCells) { checkCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Screen, PrintZones,
    ::testing::Values(PrintCase{"TextThenNextZone",
                                [](Screen& s) { s.printToNextZone("ab"); },
                                1,
                                15,
                                {{1, 1, "ab            "}}},
                      PrintCase{"EmptyTextAdvancesOneZone",
                                [](Screen& s) {
                                  // The cursor goes from column 1 to 15 and then to 29, although
                                  // nothing is printed.
                                  s.printToNextZone("");
                                  s.printToNextZone("");
                                },
                                1,
                                29,
                                {}},
                      PrintCase{"CursorOnAZoneStartMovesAWholeZone",
                                [](Screen& s) { s.printToNextZone("12345678901234"); },
                                1,
                                29,
                                {{1, 1, "12345678901234" + blanks(14)}}},
                      PrintCase{"MidZoneMovesToTheNextStart",
                                [](Screen& s) {
                                  // "x" at column 44 leaves the cursor at 45, inside the zone that
                                  // starts at 43, so the next start is 57.
                                  s.printAt(1, 44, "", LineEnd::stay);
                                  s.printToNextZone("x");
                                },
                                1,
                                57,
                                {}},
                      PrintCase{"FourZonesThenTheLineEnds",
                                [](Screen& s) {
                                  // The fifth item stands at column 57, the last zone start, so
                                  // the line ends after it.
                                  for (const char* item : {"a", "b", "c", "d", "e"}) s.printToNextZone(item);
                                },
                                2,
                                1,
                                {{1, 1, "a"}, {1, 15, "b"}, {1, 29, "c"}, {1, 43, "d"}, {1, 57, "e"}}},
                      PrintCase{"ZoneAt71OrBeyondEndsTheLine",
                                [](Screen& s) {
                                  s.printAt(3, 57, "", LineEnd::stay);
                                  s.printToNextZone("");
                                },
                                4,
                                1,
                                {}},
                      PrintCase{"TextThatDoesNotFitGoesToTheNextRowFirst",
                                [](Screen& s) {
                                  // Eight characters do not fit into the six cells from column 75.
                                  // The text starts row 2, and the zone is then counted from
                                  // there.
                                  s.printAt(1, 75, "", LineEnd::stay);
                                  s.printToNextZone("abcdefgh");
                                },
                                2,
                                15,
                                {{2, 1, "abcdefgh"}}}),
    testing::CaseName());

TEST(Screen, ClearScreenUsesTheCurrentColourAndHomesTheCursor) {
  Screen screen;
  // Leaves text on the screen and the cursor away from home, so the clear has something to undo.
  screen.printAt(10, 10, "text");
  screen.setColour(15, 1);
  screen.clearScreen();
  EXPECT_EQ(screen.cellAt(10, 10), (Cell{' ', 15, 1}));
  EXPECT_EQ(screen.cellAt(25, 80), (Cell{' ', 15, 1}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, WritesUseTheCurrentColour) {
  Screen screen;
  screen.setColour(4, 0);
  // The byte 0xC9 must come back as 201. Read through a signed char it would be -55.
  screen.printAt(1, 2, "\xC9", LineEnd::stay);
  screen.setColour(14, 2);
  screen.print("x", LineEnd::stay);
  EXPECT_EQ(screen.cellAt(1, 2), (Cell{201, 4, 0}));
  EXPECT_EQ(screen.cellAt(1, 3), (Cell{'x', 14, 2}));
  EXPECT_EQ(screen.charAt(1, 2), 201);
}

// Row 26 and column 81 are one past the screen, and 0 is refused because positions start at 1. The
// background stops short of 8, while the foreground goes up to 15.
TEST(Screen, PositionsAndColoursOutsideTheScreenAreFatal) {
  Screen screen;
  EXPECT_THROW(screen.printAt(26, 1, "x"), FatalError);
  EXPECT_THROW(screen.printAt(1, 81, "x"), FatalError);
  EXPECT_THROW(screen.moveCursor(0, 1), FatalError);
  EXPECT_THROW(screen.setColour(16, 0), FatalError);
  EXPECT_THROW(screen.setColour(7, 8), FatalError);
  EXPECT_THROW(screen.charAt(1, 0), FatalError);
}

TEST(Screen, DumpIs25LinesOf80CharactersAsUtf8) {
  Screen screen;
  screen.printAt(1, 1, "\xC9\xCD\xBB");
  screen.printAt(25, 77, "end", LineEnd::stay);
  std::string dump = screen.dump();
  // The box characters take several bytes each in UTF-8, so the first line is found by its line
  // end and not by counting 80 bytes.
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "╔═╗" + blanks(77));
  EXPECT_EQ(dump.substr(dump.rfind('\n') + 1), blanks(76) + "end ");
  // Line ends stand between the 25 lines, with none after the last.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 24);
}

// What the front ends see of a frame.
TEST(ScreenChanges, NewContentIsChangedAndReportedOnce) {
  Screen screen;
  // Starts a new frame, so that what follows is compared with the empty screen.
  screen.takeChanges();
  screen.printAt(2, 3, "ab", LineEnd::stay);
  screen.setColour(4, 0);
  screen.printAt(2, 5, " ", LineEnd::stay);  // a colour alone is a change too
  EXPECT_TRUE(screen.changed());
  Screen::Changes changes = screen.takeChanges();
  // Two letters and the recoloured blank make three cells.
  EXPECT_EQ(changes.changed.count(), 3U);
  // The index is (row - 1) * 80 + (column - 1), so row 2, column 3 is 1 * 80 + 2.
  EXPECT_TRUE(changes.changed[1 * 80 + 2]);
  EXPECT_FALSE(changes.flicker[1 * 80 + 2]);
  EXPECT_FALSE(screen.changed());
  EXPECT_EQ(screen.takeChanges().changed.count(), 0U);
}

TEST(ScreenChanges, RewritingTheSameContentIsNoChange) {
  Screen screen;
  screen.printAt(4, 32, "D:12-22-2026", LineEnd::stay);
  screen.takeChanges();
  // Cells are compared by content, so writing equal text in the same colour leaves nothing to
  // redraw.
  screen.printAt(4, 32, "D:12-22-2026", LineEnd::stay);
  EXPECT_FALSE(screen.changed());
}

struct FlickerCase {
  std::string name;
  std::string start;                // the cell's content at the frame start
  std::vector<std::string> writes;  // written one after another in the frame
  char between;                     // the expected in-between content
};

class Flicker : public ::testing::TestWithParam<FlickerCase> {};

// A cell that ends the frame as it began is not changed, but what it showed meanwhile is reported
// as flicker. The colour stays the same throughout, so the character alone makes the difference.
TEST_P(Flicker, RestoredCellReportsTheInBetweenContent) {
  const FlickerCase& c = GetParam();
  Screen screen;
  screen.setColour(14, 0);
  screen.printAt(6, 3, c.start, LineEnd::stay);
  screen.takeChanges();
  for (const std::string& text : c.writes) screen.printAt(6, 3, text, LineEnd::stay);
  Screen::Changes changes = screen.takeChanges();
  const int index = 5 * 80 + 2;
  EXPECT_FALSE(changes.changed[index]);
  // Asserted and not just expected, because the lines below reach into the entry.
  ASSERT_TRUE(changes.flicker[index]);
  EXPECT_EQ(changes.flicker[index]->ch, c.between);
  EXPECT_EQ(changes.flicker[index]->fg, 14);
}

// In the last case the cell shows "]", then "x", then its starting "[" twice. The latest content
// that differs from the start is reported, so "x" wins, and writing "[" again does not wipe it
// out.
INSTANTIATE_TEST_SUITE_P(ScreenChanges, Flicker,
                         ::testing::Values(FlickerCase{"QuestionMark", " ", {"?", "    "}, '?'},
                                           FlickerCase{"Bracket", "[", {"]", "["}, ']'},
                                           FlickerCase{
                                               "LastDifferingContent", "[", {"]", "x", "[", "["}, 'x'}),
                         testing::CaseName());

TEST(ScreenChanges, FlickerIsForgottenWhenTheCellIsNotRewritten) {
  Screen screen;
  screen.takeChanges();
  screen.printAt(6, 18, "X", LineEnd::stay);
  screen.printAt(6, 18, " ", LineEnd::stay);
  EXPECT_TRUE(screen.takeChanges().flicker[5 * 80 + 17]);
  // Taking the changes begins a new frame, which has no writes and so no flicker.
  EXPECT_FALSE(screen.takeChanges().flicker[5 * 80 + 17]);
}

TEST(ScreenChanges, ScrollingChangesTheMovedCells) {
  Screen screen;
  screen.printAt(10, 1, "line");
  screen.takeChanges();
  // An empty print on row 24 ends that line, which scrolls rows 1 to 24 up by one.
  screen.printAt(24, 1, "");
  Screen::Changes changes = screen.takeChanges();
  EXPECT_TRUE(changes.changed[8 * 80]);    // row 9 now holds "line"
  EXPECT_TRUE(changes.changed[9 * 80]);    // row 10 is blank now
  EXPECT_FALSE(changes.changed[20 * 80]);  // rows that stay blank
}

}  // namespace
}  // namespace quorvist
