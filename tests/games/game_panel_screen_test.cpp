/*
 * Checks what the game panel draws: the status row, the help block, the list with its brackets and
 * scroll markers, and the message for an empty list. Most tests fill the list, run a script
 * without keys and read the cells left behind once the panel has waited out its idle limit.
 * Columns and rows count from 1, and colours are compared as plain numbers. The screen lives as
 * long as the fixture, so a second run in one test draws over the first, which some tests use to
 * see that old text is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/shutdown.h"
#include "game_panel_fixture.h"

namespace quorvist {
namespace {

using testing::GamePanelFixture;

class GamePanelScreenTest : public GamePanelFixture {};

// The selection ends at column 16 and the slash stands in column 17. The count follows after one
// blank, as in "/ 56 ", until four digits need columns 18 to 21 whole, as in "/1500".
struct StatusCase {
  int selection;
  int gameCount;
  std::string columns12To21;
};

TEST_F(GamePanelScreenTest, StatusRowShowsTheLabelsTheSelectionAndTheCount) {
  for (const StatusCase& c : std::vector<StatusCase>{{7, 56, "    7/ 56 "},
                                                     {56, 100, "   56/ 100"},
                                                     {999, 1500, "  999/1500"},
                                                     {1234, 2000, " 1234/2000"}}) {
    setNumberedGames(c.gameCount);
    run({}, c.selection);
    EXPECT_EQ(cells(4, 4, 11), "Selected");
    EXPECT_EQ(cells(4, 12, 21), c.columns12To21) << c.selection << " of " << c.gameCount;
    EXPECT_EQ(cells(4, 23, 29), "Entries");
    EXPECT_EQ(cells(4, 58, 77), "Current DIR=        ");
  }
  // The colours are read after the loop because its last case, 1234/2000, has a digit in each of
  // columns 13, 16, 18 and 21; with a shorter selection column 13 would be blank.
  const Screen& screen = harness.program.screen;
  for (int col : {4, 17, 23, 58}) EXPECT_EQ(screen.cellAt(4, col).fg, 15) << col;
  for (int col : {13, 16, 18, 21}) EXPECT_EQ(screen.cellAt(4, col).fg, 5) << col;
}

// The x's fill columns 3 to 78. Column 3 keeps its x, so the blanking begins at column 4; the
// other checks look at gaps between the labels and at the end of the row, where no label would
// cover an x left behind.
TEST_F(GamePanelScreenTest, EnteringBlanksWhatStoodOnTheStatusRow) {
  setNumberedGames(3);
  harness.program.screen.printAt(4, 3, std::string(76, 'x'));
  run({});
  EXPECT_EQ(cells(4, 3, 3), "x");
  EXPECT_EQ(cells(4, 30, 31), "  ");
  EXPECT_EQ(cells(4, 56, 57), "  ");
  EXPECT_EQ(cells(4, 70, 78), std::string(9, ' '));
}

TEST_F(GamePanelScreenTest, HelpBlockOffersTheSnapshotOnlyWithAViewer) {
  const std::vector<std::string> help = {" = GAME SELECTION =", std::string(19, ' '),  " TAB- go to OPTIONS",
                                         " ENTER- EXECUTE NOW", " F1- Reset CFG file", " F2- Reset HI  file",
                                         " F5- View DIRECTORY", " F8- Randomize game", " F12- View PNG file",
                                         " ESC- QUIT QUORVIST"};
  setNumberedGames(3);
  // The run with a viewer comes first, so the second has to remove the F12 line already on row 14
  // rather than merely not write it.
  for (int viewer : {1, 0}) {
    harness.program.state.viewerPresent = viewer;
    run({});
    for (int row = 6; row <= 15; ++row) {
      const std::string expected =
          row == 14 && viewer == 0 ? std::string(19, ' ') : help[static_cast<std::size_t>(row - 6)];
      EXPECT_EQ(cells(row, 59, 77), expected) << "row " << row << " viewer " << viewer;
      EXPECT_EQ(harness.program.screen.cellAt(row, 60).fg, 15);
    }
  }
}

TEST_F(GamePanelScreenTest, SelectionStandsOnTheTopRowInBracketsFollowedByTheNextSixteen) {
  setNumberedGames(30);
  run({}, 3);
  EXPECT_EQ(cells(6, 3, 57), "[ Game 3" + std::string(46, ' ') + "]");
  // Row 7 holds entry 4 and row 22 entry 19, hence row - 3. The padding brings one-digit and
  // two-digit numbers alike to 55 columns.
  for (int row = 7; row <= 22; ++row) {
    EXPECT_EQ(cells(row, 3, 57),
              "  Game " + std::to_string(row - 3) + std::string(row - 3 < 10 ? 47 : 46, ' '));
  }
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.cellAt(6, 3).fg, 14);
  EXPECT_EQ(screen.cellAt(6, 5).fg, 14);
  EXPECT_EQ(screen.cellAt(6, 57).fg, 14);
  EXPECT_EQ(screen.cellAt(7, 5).fg, 15);
}

TEST_F(GamePanelScreenTest, LongEntriesAreCut) {
  const std::string sixty = "The Legend of a Very Long Arcade Game Title, Deluxe Ed. 1984";
  // Also 60 characters, so it differs from the other entries in its leading blank and not in its
  // length.
  const std::string blankFirst = std::string(" ") += sixty.substr(0, 59);
  ASSERT_EQ(sixty.size(), 60u);
  setGames({sixty, sixty, blankFirst});
  run({});
  // 53 characters are written, column 57 covers the last of them.
  EXPECT_EQ(cells(6, 3, 57), "[ " + sixty.substr(0, 52) + "]");
  // The row without brackets ends in a blank at column 57 too, so the 53rd character shows on
  // neither row.
  EXPECT_EQ(cells(7, 3, 57), "  " + sixty.substr(0, 52) + " ");
  // A leading blank cuts the entry to 50 characters: columns 5 to 54.
  EXPECT_EQ(cells(8, 3, 57), "  " + blankFirst.substr(0, 50) + "   ");
}

struct MarkerCase {
  int selection;
  int gameCount;
  int topChar, topColour, bottomChar, bottomColour;
};

// Character 24 on row 6 means there are entries before the selection, 25 on row 22 that there are
// entries after it, and 186 that there are none. The bottom marker follows the selection, not the
// visible rows: with 10 of 20 selected, entry 20 already stands on row 16, yet 25 is shown.
TEST_F(GamePanelScreenTest, ScrollMarkersShowWhereTheListCanMove) {
  for (const MarkerCase& c : std::vector<MarkerCase>{{1, 20, 186, 4, 25, 15},
                                                     {20, 20, 24, 15, 186, 4},
                                                     {10, 20, 24, 15, 25, 15},
                                                     {1, 1, 186, 4, 186, 4}}) {
    setNumberedGames(c.gameCount);
    run({}, c.selection);
    const Screen& screen = harness.program.screen;
    const std::string what = std::to_string(c.selection) + " of " + std::to_string(c.gameCount);
    EXPECT_EQ(screen.cellAt(6, 58).ch, c.topChar) << what;
    EXPECT_EQ(screen.cellAt(6, 58).fg, c.topColour) << what;
    EXPECT_EQ(screen.cellAt(22, 58).ch, c.bottomChar) << what;
    EXPECT_EQ(screen.cellAt(22, 58).fg, c.bottomColour) << what;
  }
}

// With the last entry selected, the rows under it lie past the count and must be blank. kMaxGames
// repeats this with the list filled to its limit.
TEST_F(GamePanelScreenTest, LastEntriesLeaveTheRowsBelowEmpty) {
  for (int gameCount : {20, GameList::kMaxGames}) {
    setNumberedGames(gameCount);
    run({}, gameCount);
    const std::string top = "[ Game " + std::to_string(gameCount);
    EXPECT_EQ(cells(6, 3, 2 + static_cast<int>(top.size())), top);
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(cells(row, 3, 57), std::string(55, ' ')) << row;
  }
}

// Without keys the panel only waits until the idle limit, so this reads the brackets after the
// waiting passes have had their turn with them.
TEST_F(GamePanelScreenTest, WaitingBracketsEndAsTheyStarted) {
  setNumberedGames(2);
  run({});
  const Screen& screen = harness.program.screen;
  EXPECT_EQ(screen.charAt(6, 3), '[');
  EXPECT_EQ(screen.charAt(6, 57), ']');
  EXPECT_EQ(screen.cellAt(6, 3).fg, 14);
}

TEST_F(GamePanelScreenTest, EmptyListShowsTheMessageAndTakesOnlyEsc) {
  setGames({});
  // With a viewer present, F12 can only be ignored because the list is empty.
  harness.program.state.viewerPresent = 1;
  const std::vector<std::string> ignored = {std::string(1, keys::kEnter),
                                            std::string(1, keys::kTab),
                                            key(keys::kF1),
                                            key(keys::kF2),
                                            key(keys::kF5),
                                            key(keys::kF8),
                                            key(keys::kF12),
                                            key(keys::kDown),
                                            "a",
                                            " "};
  std::vector<std::string> script = ignored;
  script.push_back(std::string(1, keys::kEsc));
  // Getting exitProgram from the whole script shows that none of the ten keys before Esc left the
  // panel, for the run would have ended there with another step.
  EXPECT_EQ(run(script), Step::exitProgram);

  EXPECT_EQ(cells(6, 4, 39), "NO SUPPORTED ROMSETS HAVE BEEN FOUND");
  EXPECT_EQ(cells(7, 4, 39), "You might want to hit ESC to exit...");
  EXPECT_EQ(harness.program.state.romSetName, "NOCHANCE");
  EXPECT_EQ(cells(4, 12, 21), "     / 0  ");
  // Column 58 stays blank here, whereas a list of one entry gets character 186 at both ends.
  EXPECT_EQ(harness.program.screen.charAt(6, 58), ' ');
  EXPECT_EQ(harness.program.screen.charAt(22, 58), ' ');
  const auto& screens = harness.console.screensAtKeys();
  // The clock shows from the first pass on; after that nothing changes.
  for (std::size_t i = 2; i < screens.size(); ++i) EXPECT_EQ(screens[i], screens[1]) << "after key " << i;
  EXPECT_EQ(harness.program.state.showRomSetName, 0);
}

// The message starts in column 4, right against the bracket, while a game's text starts in column
// 5.
TEST_F(GamePanelScreenTest, EmptyListStillFlickersTheBracketsAroundTheMessage) {
  setGames({});
  run({});
  EXPECT_EQ(cells(6, 3, 5), "[NO");
  EXPECT_EQ(cells(6, 57, 57), "]");
}

}  // namespace
}  // namespace quorvist
