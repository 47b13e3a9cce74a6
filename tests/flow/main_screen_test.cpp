/*
 * Compares the main screen with what it should show, once as a whole against a golden file and
 * otherwise by single cells and parts of rows. The fixture's drawAll stores the settings and then
 * draws frame, help and clock into one harness, whose screen the tests read back. Other tests call
 * one drawing function on its own, to see what it changes and what it leaves. Rows and columns
 * count from 1 in cellAt and printAt, but substr on a row's text counts from 0.
 */
#include "flow/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/option_panel.h"
#include "program/panel_drawing.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ProgramHarness;

const std::string kGoldenDirectory = std::string(QUORVIST_SOURCE_DIR) + "/tests/flow/golden/";

// The character is an int because the frame's codes, such as 201, lie above the range of a signed
// char.
struct CellCase {
  int row;
  int col;
  int ch;
  int fg;
};

class MainScreenTest : public ::testing::Test {
 protected:
  /// The main screen as a panel shows it: frame, title, option help, clock.
  void drawAll(const std::string& version, int pausePromptOn) {
    // Both settings are stored before anything is drawn, because the drawing shows them.
    harness.program.state.mameVersion = version;
    harness.program.state.pausePromptOn = pausePromptOn;
    drawMainScreen(harness.program);
    drawOptionHelp(harness.program);
    showClock(harness.program);
  }
  Screen& screen() { return harness.program.screen; }

  ProgramHarness harness;
};

TEST_F(MainScreenTest, TitleNoticeKeepsTheVersionInColumn56) {
  EXPECT_EQ(std::string(kTitleNotice).size(), 24u);
  drawAll("MAME v0.251", 0);
  // Offset 2 is column 3. The 18 characters before the notice, its own 24 and the 11 after it make
  // 53, so the text ends in column 55 and the version starts in 56. A notice of another length
  // would move the version.
  EXPECT_EQ(screen().rowText(2).substr(2, 53),
            std::string(" QUORVIST v2.80 - ") + kTitleNotice + "  Using:   ");
  EXPECT_EQ(screen().rowText(2).substr(55, 11), "MAME v0.251");
}

TEST_F(MainScreenTest, MatchesTheGoldenScreen) {
  // A 30-character version is cut to 23; pausePromptOn 2 shows " ON".
  drawAll("MAME v0.251 (QUORVIST build 7)", 2);
  // The golden file ends with a newline that dump() does not supply.
  EXPECT_EQ(screen().dump() + "\n", testing::readFile(kGoldenDirectory + "main_screen.txt"));
}

TEST_F(MainScreenTest, FrameTitleHelpAndClockCells) {
  // The version runs from column 56 to 78, which is 23 characters. The last one kept is the 'b' of
  // "build", and the frame in column 79 stays whole.
  drawAll("MAME v0.251 (QUORVIST build 7)", 2);
  const std::vector<CellCase> cases = {
      {1, 2, 201, 4},
      {1, 3, 205, 4},
      {1, 58, 205, 4},
      {1, 78, 205, 4},
      {1, 79, 187, 4},
      {2, 2, 186, 4},
      {2, 79, 186, 4},
      {3, 2, 204, 4},
      {3, 58, 205, 4},
      {3, 79, 185, 4},
      {4, 2, 186, 4},
      {4, 79, 186, 4},
      {5, 2, 204, 4},
      {5, 57, 205, 4},
      {5, 58, 203, 4},
      {5, 59, 205, 4},
      {5, 79, 185, 4},
      {6, 2, 186, 4},
      {6, 58, 186, 4},
      {22, 58, 186, 4},
      {22, 79, 186, 4},
      {23, 2, 200, 4},
      {23, 58, 202, 4},
      {23, 78, 205, 4},
      {23, 79, 188, 4},
      // Outside the frame nothing is drawn.
      {1, 1, ' ', 15},
      {12, 80, ' ', 15},
      {24, 40, ' ', 15},
      {25, 1, ' ', 15},
      // Title in white, the version in light blue up to column 78.
      {2, 3, ' ', 15},
      {2, 4, 'Q', 15},
      {2, 56, 'M', 9},
      {2, 78, 'b', 9},
      {2, 79, 186, 4},
      // The clock: labels white, date and time light blue.
      {4, 32, 'D', 15},
      {4, 33, ':', 15},
      {4, 34, '1', 9},
      {4, 43, '6', 9},
      {4, 46, 'T', 15},
      {4, 47, ':', 15},
      {4, 48, '1', 9},
      {4, 55, '0', 9},
  };
  for (const auto& c : cases) {
    const Cell cell = screen().cellAt(c.row, c.col);
    EXPECT_EQ(cell.ch, c.ch) << "row " << c.row << " column " << c.col;
    // A blank shows no foreground, so the colour given for blanks in the table is not compared;
    // their background is.
    if (c.ch != ' ') {
      EXPECT_EQ(cell.fg, c.fg) << "row " << c.row << " column " << c.col;
    }
    EXPECT_EQ(cell.bg, 0) << "row " << c.row << " column " << c.col;
  }
  EXPECT_EQ(screen().rowText(4).substr(31, 24), "D:12-22-2026  T:13:45:30");
  EXPECT_EQ(screen().foreground(), 15);
}

TEST_F(MainScreenTest, EmptyVersionLeavesTheTitleTailBlank) {
  drawAll("", 0);
  EXPECT_EQ(screen().rowText(2).substr(55, 23), std::string(23, ' '));
}

TEST_F(MainScreenTest, PauseSettingShownAsOffOrOn) {
  // Only 0 reads as OFF; other values, even a negative one, read as ON. The blank in " ON" gives
  // both words three characters, so one overwrites the other completely.
  const std::vector<std::pair<int, std::string>> cases = {{0, "OFF"}, {1, " ON"}, {2, " ON"}, {-1, " ON"}};
  for (const auto& [pause, shown] : cases) {
    harness.program.state.pausePromptOn = pause;
    drawOptionHelp(harness.program);
    EXPECT_EQ(screen().rowText(10).substr(58, 20), " F5 - MSG Pause=" + shown + " ") << pause;
  }
}

TEST_F(MainScreenTest, OptionHelpWipesAnotherPanelsHelp) {
  drawMainScreen(harness.program);
  // The filler covers columns 59 to 78, the inside of the help panel, so each cell the help does
  // not write still shows '#'.
  for (int row = 6; row <= 22; ++row) screen().printAt(row, 59, std::string(20, '#'));
  drawOptionHelp(harness.program);
  // The heading fills all 20 columns, while the nine rows after it write 19 and leave the '#' in
  // column 78. Index 10 is row 16, the first row the help does not touch.
  const std::vector<std::string> expected = {
      " =OPTION SELECTION= ",     std::string(19, ' ') + "#", " TAB-  SELECT Games#",
      " SPC- Toggle Option#",     " F5 - MSG Pause=OFF#",     " F1-   Save OPTIONS#",
      std::string(19, ' ') + "#", std::string(19, ' ') + "#", std::string(19, ' ') + "#",
      " ESC- QUIT QUORVIST#",     std::string(20, '#'),
  };
  for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
    EXPECT_EQ(screen().rowText(6 + i).substr(58, 20), expected[static_cast<std::size_t>(i)])
        << "row " << 6 + i;
  }
  EXPECT_EQ(screen().rowText(22).substr(58, 20), std::string(20, '#'));
}

TEST_F(MainScreenTest, ClockFollowsTheConsoleClock) {
  drawMainScreen(harness.program);
  // The single-digit values all differ, so a swapped field or a lost leading zero would show.
  harness.console.setClock(ClockReading{2027, 1, 2, 3, 4, 5, 0});
  showClock(harness.program);
  EXPECT_EQ(screen().rowText(4).substr(31, 24), "D:01-02-2027  T:03:04:05");
}

TEST_F(MainScreenTest, ResetScreenClearsInLightGrey) {
  drawAll("MAME v0.251", 1);
  resetScreen(harness.program);
  EXPECT_EQ(screen().foreground(), 7);
  EXPECT_EQ(screen().background(), 0);
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorColumn(), 1);
  for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(screen().rowText(row), std::string(80, ' '));
  // This cell held a frame character in colour 4, so 7 proves that the cells were recoloured and
  // not just the current colour.
  EXPECT_EQ(screen().cellAt(2, 2).fg, 7);
}

}  // namespace
}  // namespace quorvist
