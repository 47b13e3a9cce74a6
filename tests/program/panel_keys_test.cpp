/*
 * Checks how a key is matched to a table row and how the same kind of table is drawn as a help
 * block. The matchers are tried alone first, then findKeyRow on two constant tables, where the row
 * it returns is compared by address, and last drawHelpBlock. kTable serves both the lookup and the
 * drawing, so a change to its order or its texts touches two tests. Each test that needs a Program
 * builds its own harness, so no state passes between them.
 */
#include "program/panel_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/keys.h"
#include "program/screen_regions.h"
#include "support/program_harness.h"

namespace quorvist {
namespace {

TEST(KeyMatchTest, TellsExtendedOrdinaryAndLetterKeysApart) {
  struct Case {
    KeyMatch match;
    // A std::string keeps its length, so a key may hold a zero byte. The case of a zero followed
    // by q needs the explicit length 2: built from the plain literal, the string would end at the
    // zero and be empty.
    std::string key;
    bool matches;
  };
  const std::string f5 = keys::extended(keys::kF5);
  for (const Case& c : std::vector<Case>{{extendedKey(keys::kF5), f5, true},
                                         {extendedKey(keys::kF5), keys::extended(keys::kF1), false},
                                         // Scan code 63 is also the character '?'.
                                         {extendedKey(keys::kF5), "?", false},
                                         {ordinaryKey('?'), f5, false},
                                         {ordinaryKey(keys::kTab), "\t", true},
                                         {ordinaryKey(keys::kSpace), " ", true},
                                         {letterOrDigit(), "q", true},
                                         {letterOrDigit(), "Q", true},
                                         {letterOrDigit(), "7", true},
                                         {letterOrDigit(), " ", false},
                                         {letterOrDigit(), "-", false},
                                         {letterOrDigit(), "\xE9", false},
                                         {letterOrDigit(), std::string("\0q", 2), false},
                                         {letterOrDigit(), "", false},
                                         {listMoveKey(), keys::extended(keys::kPgDn), true},
                                         {listMoveKey(), keys::extended(keys::kHome), true},
                                         {listMoveKey(), keys::extended(keys::kF5), false},
                                         // 'Q' is PgDn's scan code as a character.
                                         {listMoveKey(), "Q", false}}) {
    // Only the size is printed, as the key itself may hold a zero or another unprintable byte.
    EXPECT_EQ(c.match.matches(c.key), c.matches) << "key of " << c.key.size() << " bytes";
  }
}

// Fills the action column of rows whose effect is not under test; the checks here look only at
// which row was found.
std::optional<Step> nothing(Program&, const std::string&) { return std::nullopt; }

// Both endings are three characters long, so a change of state overwrites the old one fully. With
// the prompt on, " F5- state=" grows from 11 to 14 characters.
std::string withState(const Program& program, std::string_view help) {
  return std::string(help) + (program.state.pausePromptOn == 0 ? "OFF" : " ON");
}

// The order matters: the letter row stands before the 'x' row and takes that key from it. The
// letter row has no help text, so four of the five rows are named in the help block, the
// unreachable 'x' row among them.
constexpr std::array<KeyRow, 5> kTable{{
    {ordinaryKey(keys::kTab), goTo<Step::drawGamePanel>, " TAB- first"},
    {extendedKey(keys::kF5), nothing, " F5- state=", withState},
    {letterOrDigit(), goTo<Step::launchGame>},
    {ordinaryKey('x'), goTo<Step::exitProgram>, " X- never reached"},
    {ordinaryKey(keys::kEsc), goTo<Step::exitProgram>, " ESC- last"},
}};

// "x" fits rows 2 and 3 and goes to row 2. Escape is refused by four rows before the last one
// takes it, and a key that fits no row gives a null pointer, which a caller must expect.
TEST(FindKeyRowTest, TheFirstRowThatAnswersTakesTheKey) {
  testing::ProgramHarness harness;
  const Program& program = harness.program;
  ASSERT_NE(findKeyRow(kTable, program, "x"), nullptr);
  EXPECT_EQ(findKeyRow(kTable, program, "x"), &kTable[2]);
  EXPECT_EQ(findKeyRow(kTable, program, "\t"), &kTable[0]);
  EXPECT_EQ(findKeyRow(kTable, program, "\x1B"), &kTable[4]);
  EXPECT_EQ(findKeyRow(kTable, program, "!"), nullptr);
  EXPECT_EQ(findKeyRow(kTable, program, keys::extended(keys::kF1)), nullptr);
}

// Holds for the value 1 alone, while withState shows every value but 0 as ON; the tests here set
// only 0 and 1, where the two agree.
bool pauseOn(const Program& program) { return program.state.pausePromptOn == 1; }

// A row with a condition answers only while it holds; otherwise the key
// goes to the rows below it, or to none.
constexpr std::array<KeyRow, 3> kConditionalTable{{
    {ordinaryKey(' '), goTo<Step::launchGame>, {}, nullptr, 0, pauseOn},
    {extendedKey(keys::kF1), nothing, " F1- only paused", nullptr, 0, pauseOn},
    {ordinaryKey(' '), goTo<Step::exitProgram>},
}};

// At pause 0 the first row refuses Space and the third, which has no condition, takes it; at pause
// 1 the first row wins although the third fits too. F1 has no such fallback row, so at pause 0 the
// result is null.
TEST(FindKeyRowTest, ARowAnswersOnlyWhileItsConditionHolds) {
  testing::ProgramHarness harness;
  Program& program = harness.program;
  const std::string f1 = keys::extended(keys::kF1);
  for (const int pause : {0, 1}) {
    program.state.pausePromptOn = pause;
    EXPECT_EQ(findKeyRow(kConditionalTable, program, " "), &kConditionalTable[pause == 1 ? 0 : 2])
        << "pause " << pause;
    EXPECT_EQ(findKeyRow(kConditionalTable, program, f1), pause == 1 ? &kConditionalTable[1] : nullptr)
        << "pause " << pause;
  }
}

// The heading, an empty row, the named keys in the table's order, the last
// one on the block's bottom row and the rows between emptied. A line is
// printed as written: what it does not cover stays.
TEST(HelpBlockTest, DrawsTheNamedRowsWithTheLastAtTheBottom) {
  testing::ProgramHarness harness;
  Screen& screen = harness.program.screen;
  for (int row = kWindowTopRow; row <= kWindowTopRow + 9; ++row)
    screen.printAt(row, kHelpColumn, "###################");
  harness.program.state.pausePromptOn = 1;
  // A colour other than the 15 checked at the end, so that the check shows the drawing set it.
  screen.setColour(4, 1);
  drawHelpBlock(harness.program, " =HEADING= ", kTable);
  const std::string blank(kHelpWidth, ' ');
  // Ten rows: the heading, a blank, three named rows, four blanks and the last named row. " TAB-
  // first" covers 11 of the 19 columns, so 8 marks remain behind it.
  const std::vector<std::string> expected = {" =HEADING= ########",
                                             blank,
                                             " TAB- first########",
                                             " F5- state= ON#####",
                                             " X- never reached##",
                                             blank,
                                             blank,
                                             blank,
                                             blank,
                                             " ESC- last#########"};
  for (int i = 0; i < 10; ++i) {
    // Screen columns count from 1 and string positions from 0, hence the 1 taken off.
    EXPECT_EQ(screen.rowText(kWindowTopRow + i).substr(kHelpColumn - 1, kHelpWidth),
              expected[static_cast<std::size_t>(i)])
        << "row " << i;
  }
  EXPECT_EQ(screen.foreground(), 15);
}

}  // namespace
}  // namespace quorvist
