/*
 * Feeds scripted key presses to an option panel and checks the number that ends up in the option,
 * the row it is shown in and, in part, the prompt and beeps. Most cases are table rows run through
 * the whole panel: a Space ticks the option, which starts the entry, and the following keys type
 * the number. The fixture's program and console are shared between set-up and checks, so options
 * and state must be in place before the keys run. The last two tests call the entry itself and set
 * by hand the state it needs.
 */
#include "options/value_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "option_panel_fixture.h"

namespace quorvist {
namespace {

using testing::listRow;
using testing::OptionPanelFixture;

const std::string kEnter = "\r";
// This is the key that corrects a typed digit; the backspace character "\b" is refused with a
// beep.
const std::string kDelete = keys::extended(keys::kDelete);

struct EntryCase {
  const char* name;
  std::string switchText;
  // The largest number the prompt offers. It also sets how many digits end the entry without
  // Enter: one for 5, two for 10, four for 4410.
  int kind;
  // The stored number, which Enter keeps when no digit stands. For -sr it is in tens of Hz, so
  // 1234 is shown as 12340.
  int before;
  std::vector<std::string> keys;  // after the Space that ticks the option
  int after;
  int beeps;
  std::string shown;  // columns 31 on of the redrawn row
};

class ValueEntryTest : public OptionPanelFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ValueEntryTest, StoresTheTypedNumberAndShowsItInTheRedrawnList) {
  const EntryCase& c = GetParam();
  // A second option whose switch text no digit finds: digits typed after
  // the entry has ended go to the panel's type-ahead and change nothing.
  setOptions({{c.switchText, c.kind, " ", c.before}, {"-zz"}});
  std::vector<std::string> keys = {" "};
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  run(keys);
  EXPECT_EQ(value(1), c.after);
  EXPECT_EQ(console.beeps(), c.beeps);
  EXPECT_EQ(program.state.keptOption, 1);
  // Columns 15 to 40 are 26 cells. Offset 12 in the expected row is column 15, so that row's text
  // begins at column 3.
  EXPECT_EQ(cells(6, 15, 40), listRow({{15, "{X} " + c.switchText}, {31, c.shown}}).substr(12, 26));
  // The prompt's four lines must be blank again once the entry has ended.
  for (int row = 19; row <= 22; ++row) EXPECT_EQ(cells(row, 59, 78), std::string(20, ' ')) << row;
}

// Without a MAME version set, the digit count limits the number more than the largest does: 99
// passes for a largest of 10. With 5, the keys 9 and 6 beep, 3 ends the entry, and 4 goes to the
// panel silently. The 500 to 4410 range of -sr also applies to a value kept by Enter, so 0 becomes
// 500 and 9000 becomes 4410.
INSTANTIATE_TEST_SUITE_P(
    Keys, ValueEntryTest,
    ::testing::Values(
        EntryCase{"largestFiveTakesOneDigitUpToFive", "-a", 5, 0, {"9", "6", "3", "4"}, 3, 2, " 3"},
        EntryCase{"largestFiveTakesFive", "-a", 5, 0, {"5"}, 5, 0, " 5"},
        EntryCase{"largestTenTakesTwoDigits", "-a", 10, 0, {"1", "0", "7"}, 10, 0, " 10"},
        EntryCase{"largestTenTakesNinetyNine", "-a", 10, 0, {"9", "9"}, 99, 0, " 99"},
        EntryCase{"sampleRateFourDigitsEnd", "-sr", 4410, 500, {"1", "2", "3", "4", "5"}, 1234, 0, " 12340"},
        EntryCase{"sampleRateRaisedTo500", "-sr", 4410, 2000, {"1", kEnter}, 500, 0, " 5000"},
        EntryCase{"sampleRateLoweredTo4410", "-sr", 4410, 500, {"9", "9", "9", "9"}, 4410, 0, " 44100"},
        EntryCase{"sampleRateKeptValueRaised", "-sr", 4410, 0, {kEnter}, 500, 0, " 5000"},
        EntryCase{"sampleRateKeptValueLowered", "-sr", 4410, 9000, {kEnter}, 4410, 0, " 44100"},
        EntryCase{"sampleRateOnlyForTheExactSwitch", "-srate", 4410, 0, {"1", kEnter}, 1, 0, " 1"},
        EntryCase{"enterAtOnceKeepsTheValue", "-a", 100, 42, {kEnter}, 42, 0, " 42"},
        EntryCase{"deleteMovesBack", "-a", 100, 0, {"4", kDelete, "7", kEnter}, 7, 0, " 7"},
        EntryCase{"deleteDropsTheLastDigit", "-a", 100, 0, {"1", "2", kDelete, kEnter}, 1, 0, " 1"},
        EntryCase{"deleteAtTheFirstPositionStays", "-a", 100, 8, {kDelete, kDelete, "5", kEnter}, 5, 0, " 5"},
        EntryCase{"backToTheFirstPositionKeepsTheValue", "-a", 100, 8, {"4", kDelete, kEnter}, 8, 0, " 8"},
        EntryCase{
            "refusedKeysBeep",
            "-a",
            5,
            0,
            {"\b", "a", "Z", keys::extended(keys::kUp), keys::extended(keys::kF1), "\x1b", " ", "\t", "3"},
            3,
            8,
            " 3"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A class of its own keeps these cases apart: the test above, which expects the looser limits,
// does not run with them.
class TodaysMameValueEntryTest : public ValueEntryTest {};

// For today's MAME the number stays within the prompt's {0 - largest}:
// the set-up's -sr/4800 (48000 Hz) and -frameskip/10 keep their promise,
// and a sample rate stays at 1000 Hz or more, the least that MAME takes.
TEST_P(TodaysMameValueEntryTest, StoresNoMoreThanThePromptOffers) {
  // Must be set before the keys run, since the limits applied to the number depend on it.
  program.state.mameVersion = "MAME v0.251 (unknown)";
  const EntryCase& c = GetParam();
  setOptions({{c.switchText, c.kind, " ", c.before}, {"-zz"}});
  std::vector<std::string> keys = {" "};
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  run(keys);
  EXPECT_EQ(value(1), c.after);
  EXPECT_EQ(cells(6, 15, 40), listRow({{15, "{X} " + c.switchText}, {31, c.shown}}).substr(12, 26));
}

// Typing 5 for -sr means 50 Hz and is raised to 100, shown as 1000; 9999 comes down to 4800, and
// 99 for -frameskip to 10.
INSTANTIATE_TEST_SUITE_P(
    Keys, TodaysMameValueEntryTest,
    ::testing::Values(
        EntryCase{"sampleRateOfTheSetUp", "-sr", 4800, 4800, {"4", "8", "0", "0"}, 4800, 0, " 48000"},
        EntryCase{"sampleRateKeptAsSetUp", "-sr", 4800, 4800, {kEnter}, 4800, 0, " 48000"},
        EntryCase{"sampleRateAboveTheLargest", "-sr", 4800, 4800, {"9", "9", "9", "9"}, 4800, 0, " 48000"},
        EntryCase{"sampleRateAtLeast1000Hz", "-sr", 4800, 4800, {"5", kEnter}, 100, 0, " 1000"},
        EntryCase{"frameskipOfTheSetUp", "-frameskip", 10, 0, {"9", "9"}, 10, 0, " 10"},
        EntryCase{"frameskipWithin", "-frameskip", 10, 0, {"7", kEnter}, 7, 0, " 7"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A plain test on the parameterized fixture has no parameter, so GetParam() must not be called
// here.
TEST_F(ValueEntryTest, PromptStandsInTheRightHandColumnAndDigitsInTheOptionsRow) {
  setOptions({{"-frameskip", 100, " ", 0}});
  drawScreen();
  // Filling the prompt's 20 columns first shows that its padding blanks overwrite what stood
  // there.
  program.screen.printAt(19, 59, "xxxxxxxxxxxxxxxxxxxx");
  program.screen.printAt(22, 59, "xxxxxxxxxxxxxxxxxxxx");
  run({" ", "4", "2", kEnter});
  const std::vector<std::string> prompt = {"    Please select   ", "    -FRAMESKIP      ",
                                           "    value...        ", "    {0 - 100}       "};
  for (int row = 19; row <= 22; ++row) {
    // Keys count from 0, so key 1 is the "4", the first one read after the Space has opened the
    // entry.
    EXPECT_EQ(cellsAtKey(1, row, 59, 78), prompt[static_cast<std::size_t>(row - 19)]) << row;
  }
  // At key 3, the Enter, both digits stand in columns 32 and 33.
  EXPECT_EQ(cellsAtKey(3, 6, 31, 34), " 42 ");
  EXPECT_EQ(value(1), 42);
}

TEST_F(ValueEntryTest, QuestionMarkFlickersAtTheTypingPositionWhileNoKeyComes) {
  setOptions({{"-sr", 4410, " ", 500}});
  // The script is queued by hand because idle polls have to fall between the keys; run({}) then
  // adds no keys of its own.
  console.pushKeys({" "});
  console.pushIdlePolls(3);
  console.pushKeys({"1"});
  console.pushIdlePolls(3);
  console.pushKeys({kEnter});
  run({});
  std::vector<int> questionMarkColumns;
  for (const auto& frame : console.frames) {
    for (const auto& cell : frame) {
      if (cell.row == 6 && cell.between.ch == '?') questionMarkColumns.push_back(cell.col);
    }
  }
  // Must stop the test here, as front() and back() are undefined on an empty vector.
  ASSERT_FALSE(questionMarkColumns.empty());
  EXPECT_EQ(questionMarkColumns.front(), 32);
  EXPECT_EQ(questionMarkColumns.back(), 33);
  EXPECT_EQ(value(1), 500) << "1 is raised to 500";
}

TEST_F(ValueEntryTest, WaitingBlanksFourCellsFromTheTypingPosition) {
  setOptions({{"-brightness", 9999, " ", 0}});
  drawScreen();
  // The letters fill columns 30 to 37. Typing starts at column 32, so c to f are blanked while a,
  // b, g and h stay.
  program.screen.printAt(6, 30, "abcdefgh");
  program.options.options[1].mark = "X";
  program.state.currentOption = 1;
  // One poll without a key makes the entry wait, and so blank the cells, before Enter arrives.
  console.pushIdlePolls(1);
  console.pushKeys({kEnter});
  console.setIdleLimit(0);
  // The script running out may end the call by an exception; the check below uses the screen as it
  // stood at key 0, so either ending will do.
  try {
    enterOptionValue(program);
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(cellsAtKey(0, 6, 30, 37), "ab    gh");
}

TEST_F(ValueEntryTest, OptionsOfKindZeroOrBelowReturnAtOnce) {
  for (int kind : {0, -1}) {
    setOptions({{"-x", kind, "X", 3}});
    program.state.currentOption = 1;
    // Starts at 0 because a completed entry leaves 1 here, which would give away an entry that had
    // run.
    program.state.keptOption = 0;
    EXPECT_FALSE(enterOptionValue(program)) << kind;
    EXPECT_EQ(program.state.keptOption, 0);
    EXPECT_EQ(value(1), 3);
  }
}

}  // namespace
}  // namespace quorvist
