/*
 * Drives the option panel with scripted keys and checks the screen, the option table and the step
 * it hands over to. A test fills the table, calls the fixture's run with keys and then looks at
 * the state left when the script ended, or at the screen as it stood when a given key was taken.
 * Program and screen live on between two runs in one test, and the main screen is drawn only once
 * unless the test draws it again. Each run enters the panel anew, which clears the search text.
 */
#include "options/option_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/shutdown.h"
#include "games/game_panel.h"
#include "launch/launch_game.h"
#include "option_panel_fixture.h"

namespace quorvist {
namespace {

using testing::listRow;
using testing::OptionPanelFixture;

// CP437 codes. 186 is beyond a signed char, hence the cast here and the cast back to an unsigned
// byte in the cells below.
constexpr char kFrameLine = static_cast<char>(186);
constexpr char kArrowUp = 24;
constexpr char kArrowDown = 25;

const std::string kPgUp = keys::extended(keys::kPgUp);
const std::string kPgDn = keys::extended(keys::kPgDn);
const std::string kDown = keys::extended(keys::kDown);
const std::string kUp = keys::extended(keys::kUp);
const std::string kHome = keys::extended(keys::kHome);
const std::string kEnd = keys::extended(keys::kEnd);
const std::string kF1 = keys::extended(keys::kF1);
const std::string kF5 = keys::extended(keys::kF5);
// The three things column 58 can show at the ends of the list: the plain frame, or an arrow in
// bright white.
const Cell kRedFrame{static_cast<std::uint8_t>(kFrameLine), 4, 0};
const Cell kUpArrow{static_cast<std::uint8_t>(kArrowUp), 15, 0};
const Cell kDownArrow{static_cast<std::uint8_t>(kArrowDown), 15, 0};

class OptionPanelTest : public OptionPanelFixture {};

// A number appears only when an option is ticked and owns an entry. The unticked -frameskip hides
// its 7, while -x shows its 3 although its maximum is 0.
TEST_F(OptionPanelTest, ListShowsMarksAndTheValuesOfTickedValueOptions) {
  setOptions({{"-autoframeskip", 0, "X"},
              {"-sr", 4410, "X", 500},
              {"-frameskip", 10, " ", 7},
              {"-showinfo", -1, "X"},
              {"-x", 0, "X", 3},
              {"-brightness", 9999, "X", 12345}});
  run({});
  const std::vector<std::string> expected = {
      listRow({{15, "{X} -autoframeskip"}}), listRow({{15, "{X} -sr"}, {31, " 5000"}}),
      listRow({{15, "{ } -frameskip"}}),     listRow({{15, "{X} -showinfo"}}),
      listRow({{15, "{X} -x"}, {31, " 3"}}), listRow({{15, "{X} -brightness"}, {31, "12345"}})};
  // The list has 17 rows, 6 to 22. Six options fill rows 6 to 11, and the rest must be blank.
  for (int row = 6; row <= 22; ++row) {
    const std::string want = row - 6 < 6 ? expected[static_cast<std::size_t>(row - 6)] : listRow({});
    EXPECT_EQ(cells(row, 3, 57), want) << "row " << row;
  }
  const Screen& screen = program.screen;
  // The top row, which holds the current option, is drawn in colour 14 and the rows below it in
  // 15. Columns 32 and 35 lie within the number of -sr.
  for (int col : {15, 16, 19}) EXPECT_EQ(screen.cellAt(6, col).fg, 14) << col;
  for (int col : {15, 16, 19, 32, 35}) EXPECT_EQ(screen.cellAt(7, col).fg, 15) << col;
}

struct ScrollCase {
  const char* name;
  int optionCount;
  std::vector<std::string> keys;
  int current;
  Cell top;
  Cell bottom;
};

class OptionListScrollTest : public OptionPanelFixture, public ::testing::WithParamInterface<ScrollCase> {};

// The current option stays on row 6 and the list moves under it. With 30 options and number 18
// current, rows 6 to 18 show 18 to 30 and rows 19 to 22 are blank.
TEST_P(OptionListScrollTest, TopRowHoldsTheCurrentOptionAndColumn58ShowsWhereTheListCanMove) {
  const ScrollCase& c = GetParam();
  setNumberedOptions(c.optionCount);
  run(c.keys);
  EXPECT_EQ(program.state.currentOption, c.current);
  for (int row = 6; row <= 22; ++row) {
    const int shown = c.current + row - 6;
    const std::string want =
        shown <= c.optionCount ? listRow({{15, "{ } -opt" + std::to_string(shown)}}) : listRow({});
    EXPECT_EQ(cells(row, 3, 57), want) << "row " << row;
  }
  EXPECT_EQ(program.screen.cellAt(6, 58), c.top);
  EXPECT_EQ(program.screen.cellAt(22, 58), c.bottom);
}

// A page is 17 options: 1 goes to 18, and 30 goes back to 13. With too few options left the move
// stops at the first or last, so 5 goes to 1 and 18 to 30. The arrows follow the current option,
// not what is visible: seventeen options all fit, yet the down arrow shows until the last one is
// current.
INSTANTIATE_TEST_SUITE_P(
    Moves, OptionListScrollTest,
    ::testing::Values(
        ScrollCase{"pageDown", 30, {kPgDn}, 18, kUpArrow, kDownArrow},
        ScrollCase{"pageDownWithFewerThan17Following", 30, {kPgDn, kPgDn}, 30, kUpArrow, kRedFrame},
        ScrollCase{"pageUpNearTheTop", 30, {kDown, kDown, kDown, kDown, kPgUp}, 1, kRedFrame, kDownArrow},
        ScrollCase{"pageUpBackFromTheEnd", 30, {kEnd, kPgUp}, 13, kUpArrow, kDownArrow},
        ScrollCase{"endShowsTheLastAlone", 30, {kEnd}, 30, kUpArrow, kRedFrame},
        ScrollCase{"homeAfterEnd", 30, {kEnd, kHome}, 1, kRedFrame, kDownArrow},
        ScrollCase{"upStopsAtTheFirst", 30, {kUp}, 1, kRedFrame, kDownArrow},
        ScrollCase{"downStopsAtTheLast", 30, {kEnd, kDown}, 30, kUpArrow, kRedFrame},
        ScrollCase{"seventeenAllVisible", 17, {}, 1, kRedFrame, kDownArrow},
        ScrollCase{"seventeenAtTheEnd", 17, {kEnd}, 17, kUpArrow, kRedFrame},
        ScrollCase{"oneOption", 1, {kDown}, 1, kRedFrame, kRedFrame}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct TypeAheadCase {
  const char* name;
  std::vector<std::string> keys;
  int current;
  std::string searchText;
};

class OptionTypeAheadTest : public OptionPanelFixture, public ::testing::WithParamInterface<TypeAheadCase> {};

// The options are numbered from 1 in the order given, so the expected numbers depend on it:
// -record is 3, -resolution 4, -Rotate 5.
TEST_P(OptionTypeAheadTest, JumpsToTheFirstOptionThatBeginsWithTheTypedLettersAfterItsDash) {
  const TypeAheadCase& c = GetParam();
  setOptions({{"-autoframeskip"},
              {"-brightness"},
              {"-record"},
              {"-resolution"},
              {"-Rotate"},
              {"-sound"},
              {"-2xsai"},
              {"x-ray"}});
  run(c.keys);
  EXPECT_EQ(program.state.currentOption, c.current);
  EXPECT_EQ(program.state.searchText, c.searchText);
  EXPECT_EQ(program.state.searchLength, static_cast<int>(c.searchText.size()));
  // Columns 19 to 30 hold the switch text and end before the number at column 31. Both sides are
  // cut to these 12 characters, so -autoframeskip would compare by its first 12.
  EXPECT_EQ(cells(6, 19, 30), listRow({{3, option(c.current).switchText}}).substr(0, 12));
}

// A letter first extends the search; if nothing matches, it starts a new one. After r, the b finds
// no -rb and then finds -brightness alone, leaving b as the text. After r, the z fails both ways,
// so the text is emptied and the cursor stays on 3. The text keeps the letter case as typed. In
// x-ray the first character is skipped, so x does not find it.
INSTANTIATE_TEST_SUITE_P(Keys, OptionTypeAheadTest,
                         ::testing::Values(TypeAheadCase{"twoLetters", {"r", "o"}, 5, "ro"},
                                           TypeAheadCase{"anyLetterCase", {"R", "e", "S"}, 4, "ReS"},
                                           TypeAheadCase{"secondLetterContinuesNoMatch", {"r", "b"}, 2, "b"},
                                           TypeAheadCase{"letterMatchesNothing", {kDown, kDown, "z"}, 3, ""},
                                           TypeAheadCase{"failedSearchKeepsTheCursor", {"r", "z"}, 3, ""},
                                           TypeAheadCase{"searchBeginsAtTheFirstOption", {kEnd, "r"}, 3, "r"},
                                           TypeAheadCase{
                                               "survivesCursorKeys", {"r", kDown, kDown, "o"}, 5, "ro"},
                                           TypeAheadCase{"survivesSave", {"r", kF1, "e", "s"}, 4, "res"},
                                           TypeAheadCase{"digit", {"2"}, 7, "2"},
                                           TypeAheadCase{"firstCharacterTakesNoPart", {kDown, "x"}, 2, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OptionPanelTest, SpaceTicksAndUnticksTheTopOptionWithoutSearching) {
  setOptions({{"-autoframeskip"}, {"-sound"}, {"-showinfo", -1}, {"-soundcard"}});
  // The space falls in the middle of the word and must not end the search: s, o, u, n and d stay
  // on option 2, and only c moves on to -soundcard.
  run({"s", " ", "o", "u", "n", "d", "c"});
  EXPECT_EQ(program.state.currentOption, 4);
  EXPECT_EQ(program.state.searchText, "soundc");
  EXPECT_EQ(option(2).mark, "X");
  // Index 2 is the third key, the o, so this screen shows the effect of the space before it.
  EXPECT_EQ(cellsAtKey(2, 6, 15, 24), "{X} -sound");
  EXPECT_EQ(program.screen.cellAt(6, 16).fg, 14);

  // keptOption is 0, so this entry starts at option 1 again. Two moves down reach option 3, which
  // is ticked, and one up reaches option 2, which is unticked.
  run({kDown, kDown, " ", kUp, " "});
  EXPECT_EQ(option(3).mark, "X");
  EXPECT_EQ(option(2).mark, " ");
  EXPECT_EQ(cells(6, 15, 24), "{ } -sound");
}

TEST_F(OptionPanelTest, OptionsThatTakeNoNumberNeverOpenTheValueEntry) {
  setOptions({{"-showinfo", -1}, {"-x", 0, " ", 3}});
  // Drawn before the marker text is printed, because run would otherwise draw the screen over it.
  drawScreen();
  // The value entry uses this part of row 19, so the text surviving shows that it was not opened.
  program.screen.printAt(19, 60, "untouched");
  run({" ", kDown, " ", kUp, kDown});
  EXPECT_EQ(option(1).mark, "X");
  EXPECT_EQ(option(2).mark, "X");
  EXPECT_EQ(cells(19, 60, 68), "untouched");
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(cells(6, 15, 32), listRow({{15, "{X} -x"}, {31, " 3"}}).substr(12, 18));
  EXPECT_EQ(value(1), 3);
}

TEST_F(OptionPanelTest, UntickingAValueOptionHidesItsValueAndTickingShowsItAgain) {
  setOptions({{"-autoframeskip"}, {"-sr", 4410, "X", 500}});
  drawScreen();
  program.screen.printAt(19, 60, "untouched");
  // Unticking leaves the number 500 in the table and only takes it off the list. Page down has
  // nowhere to go, as option 2 is the last.
  run({kDown, " ", kPgDn});
  EXPECT_EQ(option(2).mark, " ");
  EXPECT_EQ(value(1), 500);
  EXPECT_EQ(program.state.keptOption, 2);
  EXPECT_EQ(program.state.currentOption, 2);
  EXPECT_EQ(cells(6, 15, 40), listRow({{15, "{ } -sr"}}).substr(12, 26));
  EXPECT_EQ(cells(19, 60, 68), "untouched");

  // keptOption is set, so the panel starts on option 2 again. The space ticks it and opens the
  // value entry; Enter with nothing typed keeps 500 and clears columns 59 to 78 of row 19.
  run({" ", "\r"});
  EXPECT_EQ(option(2).mark, "X");
  EXPECT_EQ(value(1), 500);
  EXPECT_EQ(cells(6, 15, 40), listRow({{15, "{X} -sr"}, {31, " 5000"}}).substr(12, 26));
  EXPECT_EQ(cells(19, 59, 78), std::string(20, ' '));
}

struct PauseCase {
  int before;
  int after;
  std::string shown;
};

TEST_F(OptionPanelTest, F5SwitchesThePauseRedrawsItsHelpLineAndEntersThePanelAgain) {
  // Both 1 and 2 count as on and switch to 0; only 0 switches to 1.
  for (const PauseCase& c : std::vector<PauseCase>{{0, 1, " ON"}, {1, 0, "OFF"}, {2, 0, "OFF"}}) {
    setOptions({{"-record"}, {"-rotate"}, {"-oslog"}});
    program.state.pausePromptOn = c.before;
    drawScreen();
    // If the search outlived F5, the o would make ro and find -rotate, option 2. With a cleared
    // search it finds -oslog, option 3.
    run({"r", kF5, "o"});
    EXPECT_EQ(program.state.pausePromptOn, c.after) << c.before;
    EXPECT_EQ(cells(10, 59, 77), " F5 - MSG Pause=" + c.shown) << c.before;
    EXPECT_EQ(program.state.searchText, "o") << "the panel entry clears the search";
    EXPECT_EQ(program.state.currentOption, 3);
  }
}

TEST_F(OptionPanelTest, F1SavesTheOptionFileWithoutShowingAnything) {
  setOptions({{"-autoframeskip"}, {"-sr", 4410, "X", 500}, {"-showinfo", -1, "X"}});
  program.state.pausePromptOn = 1;
  run({" ", kF1, "x"});
  // Index 1 is the screen when F1 was taken and index 2 the one when x was taken, after the save.
  // The x is there to have that second screen recorded.
  EXPECT_EQ(console.screensAtKeys().at(1), console.screensAtKeys().at(2));
  // The space before F1 ticked the first option, which makes all three states X.
  EXPECT_EQ(testing::readLines("quorvist.opt"),
            (std::vector<std::string>{"-autoframeskip", "-sr/4410", "-showinfo!", "opt=XXX", "val=500/",
                                      "sfps=1", "ENDOFLINE"}));
}

struct LeaveCase {
  const char* name;
  std::string key;
  std::optional<Step> step;
};

class OptionPanelLeaveTest : public OptionPanelFixture, public ::testing::WithParamInterface<LeaveCase> {};

// A key that failed to leave the panel would use up the script and give an empty step, which
// matches none of the cases.
TEST_P(OptionPanelLeaveTest, HandsOverWithAndWithoutOptions) {
  const LeaveCase& c = GetParam();
  // The count 0 makes sure the keys also work when there is no option to stand on.
  for (int count : {3, 0}) {
    setNumberedOptions(count);
    EXPECT_EQ(run({kDown, c.key}), c.step) << count << " options";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, OptionPanelLeaveTest,
                         ::testing::Values(LeaveCase{"tab", "\t", Step::drawGamePanel},
                                           LeaveCase{"enter", "\r", Step::launchGame},
                                           LeaveCase{"esc", "\x1b", Step::exitProgram}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OptionPanelTest, EnterResetsTheScreenBeforeTheLaunch) {
  setNumberedOptions(3);
  ASSERT_EQ(run({"\r"}), Step::launchGame);
  // The panel itself blanks all 25 rows and sets colour 7, so the launch step starts from an empty
  // screen.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(cells(row, 1, 80), std::string(80, ' ')) << row;
  EXPECT_EQ(program.screen.foreground(), 7);
}

TEST_F(OptionPanelTest, EmptyTableShowsTheBareBoxAndKeysChangeNothingVisible) {
  setOptions({});
  run({kDown, "a", " ", kUp, kEnd, kPgDn, " ", kHome, "\b"});
  // Row 6 still gets the box for a mark, though no option stands behind it.
  EXPECT_EQ(cells(6, 3, 57), listRow({{15, "{ } "}}));
  for (int row = 7; row <= 22; ++row) EXPECT_EQ(cells(row, 3, 57), listRow({})) << row;
  // From the second key on the clock stands on the status row as well.
  const auto& screens = console.screensAtKeys();
  // The first screen lacks the clock, so the comparison starts from the second.
  for (std::size_t i = 2; i < screens.size(); ++i) EXPECT_TRUE(screens[i] == screens[1]) << "at key " << i;
  // Either 0 or 1 is accepted as the cursor of an empty table.
  EXPECT_GE(program.state.currentOption, 0);
  EXPECT_LE(program.state.currentOption, 1);
  EXPECT_EQ(console.beeps(), 0);

  run({kF5, kF1});
  EXPECT_EQ(program.state.pausePromptOn, 1);
  // The state and value keywords are written even with nothing to follow them.
  EXPECT_EQ(testing::readLines("quorvist.opt"),
            (std::vector<std::string>{"opt=", "val=", "sfps=1", "ENDOFLINE"}));
}

TEST_F(OptionPanelTest, IdlePollsFlickerAMarkInTheTopRowsMarkCell) {
  setNumberedOptions(3);
  // With no keys the console is polled until its idle limit, and each poll records one frame of
  // cells that were written and restored since the poll before.
  run({});
  bool flickered = false;
  // The first frame holds the drawing of the panel.
  for (std::size_t i = 1; i < console.frames.size(); ++i) {
    for (const auto& cell : console.frames[i]) {
      EXPECT_EQ(cell.row, 6);
      // Column 18 is the blank between the closing brace and the switch text, so the X shows there
      // for a moment and the blank comes back.
      EXPECT_EQ(cell.col, 18);
      EXPECT_EQ(cell.between, (Cell{'X', 14, 0}));
      flickered = true;
    }
  }
  // Without this the loop would also pass when no cell flickered at all.
  EXPECT_TRUE(flickered);
  EXPECT_EQ(program.screen.cellAt(6, 18), (Cell{' ', 14, 0}));
  EXPECT_EQ(program.screen.foreground(), 15);
}

TEST_F(OptionPanelTest, EnteringAfterTheGamePanelRemovesItsBracketClearsTheSearchAndKeepsTheCursor) {
  setNumberedOptions(30);
  // Sets up what the game panel leaves behind: its bracket in column 57, a search text and a
  // cursor further down the list.
  drawScreen();
  program.screen.printAt(6, 57, "]");
  program.state.keptOption = 1;
  program.state.currentOption = 12;
  program.state.searchText = "gam";
  program.state.searchLength = 3;
  run({});
  EXPECT_EQ(cells(6, 57, 57), " ");
  EXPECT_EQ(cells(6, 15, 24), "{ } -opt12");
  EXPECT_EQ(program.state.searchText, "");
  EXPECT_EQ(program.state.searchLength, 0);

  // The cursor is kept only while keptOption is set; at 0 the panel goes back to the first option.
  program.state.keptOption = 0;
  run({});
  EXPECT_EQ(program.state.currentOption, 1);
}

struct HandOverCase {
  int enterGamesFirst;
  int returnFlag;
  std::optional<Step> step;
};

TEST_F(OptionPanelTest, AtStartUpAndAfterAReturnTheListIsDrawnAndTheGamePanelTakesOver) {
  for (const HandOverCase& c :
       std::vector<HandOverCase>{{1, 0, Step::buildGameList}, {0, 1, Step::drawGamePanel}}) {
    setNumberedOptions(3);
    drawScreen();
    // Set by hand and followed by a direct call, because the fixture's run puts both flags to 0.
    program.state.enterGamesFirst = c.enterGamesFirst;
    program.state.returnFlag = c.returnFlag;
    // Reset for each case, so that the 1999 expected below comes from this call and not from the
    // one before.
    program.state.drawnOption = 999;
    console.setIdleLimit(0);
    EXPECT_EQ(runOptionPanel(program), c.step);
    EXPECT_EQ(cells(6, 15, 23), "{ } -opt1");
    EXPECT_EQ(cells(8, 15, 23), "{ } -opt3");
    EXPECT_EQ(program.state.drawnOption, 1999);
    // FrameConsole adds a frame at every poll, so no frames means the panel handed over without
    // asking for a key.
    EXPECT_EQ(console.frames.size(), 0u) << "no key is polled";
  }
}

}  // namespace
}  // namespace quorvist
