#include "flow/exit_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/main_screen.h"
#include "support/program_harness.h"

namespace quorvist {
namespace {

using Position = std::pair<int, int>;

/// A console that notes, at every pause, which cells changed since the
/// previous pause (the order in which an effect wipes the screen) and what
/// row 1 shows.
class RecordingConsole : public HeadlessConsole {
 public:
  void pause(std::chrono::microseconds length) override {
    HeadlessConsole::pause(length);
    const Screen::Changes changes = screen().takeChanges();
    for (int i = 0; i < Screen::kCells; ++i) {
      if (changes.changed[static_cast<std::size_t>(i)]) blanked.emplace_back(i / 80 + 1, i % 80 + 1);
    }
    topRows.push_back(screen().rowText(1));
  }
  std::vector<Position> blanked;
  std::vector<std::string> topRows;
};

struct RecordingHarness {
  RecordingConsole console;
  Program program{console};
};

const std::string kFilledRow(80, 'x');
/// Rows 24 and 25 keep column 80 free: a write there would scroll.
const std::string kFilledBottomRow = std::string(79, 'x') + ' ';

/// Every cell holds 'x' in colour 2 on 1, so every write shows.
void fillScreen(Program& program) {
  Screen& screen = program.screen;
  screen.setColour(2, 1);
  for (int row = 1; row <= 23; ++row) screen.printAt(row, 1, kFilledRow, LineEnd::stay);
  for (int row = 24; row <= 25; ++row) screen.printAt(row, 1, kFilledBottomRow.substr(0, 79), LineEnd::stay);
  screen.setColour(7, 0);
  screen.takeChanges();
}

struct WipeCase {
  const char* name;
  void (*effect)(Program&);
  int pauses;
  std::vector<Position> firstBlanked;
  Position lastBlanked;
};
void PrintTo(const WipeCase& c, std::ostream* out) { *out << c.name; }

class WipeTest : public ::testing::TestWithParam<WipeCase> {};

TEST_P(WipeTest, BlanksRowsOneTo23ColumnsOneTo79InItsOrder) {
  const WipeCase& wipe = GetParam();
  RecordingHarness harness;
  fillScreen(harness.program);
  wipe.effect(harness.program);
  harness.console.pause({});  // collects the cells written after the last pause

  EXPECT_EQ(harness.console.pauses() - 1, wipe.pauses);
  const auto& blanked = harness.console.blanked;
  ASSERT_EQ(blanked.size(), 23u * 79u);
  EXPECT_EQ(
      std::vector<Position>(blanked.begin(), blanked.begin() + static_cast<long>(wipe.firstBlanked.size())),
      wipe.firstBlanked);
  EXPECT_EQ(blanked.back(), wipe.lastBlanked);

  const Screen& screen = harness.program.screen;
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(screen.rowText(row), std::string(79, ' ') + "x") << "row " << row;
    EXPECT_EQ(screen.cellAt(row, 1).fg, 7);
  }
  EXPECT_EQ(screen.rowText(24), kFilledBottomRow);
  EXPECT_EQ(screen.rowText(25), kFilledBottomRow);
}

INSTANTIATE_TEST_SUITE_P(ExitEffects, WipeTest,
                         ::testing::Values(
                             // Clockwise from the outer edge: along row 1, down column 79, back
                             // along row 23, up column 1, then the next ring; 1928 writes in all.
                             // The last new blank is the end of row 12; what follows rewrites
                             // cells that are blank already.
                             WipeCase{"spiral", spiralWipe, 1928, {{1, 1}, {1, 2}}, {12, 68}},
                             WipeCase{"backward", backwardWipe, 23 * 79, {{23, 79}, {23, 78}}, {1, 1}},
                             WipeCase{"forward", forwardWipe, 23 * 79, {{1, 1}, {1, 2}}, {23, 79}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SpiralWipe, TurnsAtEachCorner) {
  RecordingHarness harness;
  fillScreen(harness.program);
  spiralWipe(harness.program);
  harness.console.pause({});
  const auto& blanked = harness.console.blanked;
  // Row 1 (79 cells), column 79 down (22), row 23 back (78), column 1 up (21).
  const std::vector<std::pair<int, Position>> turns = {{78, {1, 79}},   {79, {2, 79}},  {100, {23, 79}},
                                                       {101, {23, 78}}, {178, {23, 1}}, {179, {22, 1}},
                                                       {199, {2, 1}},   {200, {2, 2}}};
  for (const auto& [index, position] : turns)
    EXPECT_EQ(blanked.at(static_cast<std::size_t>(index)), position) << index;
}

TEST(FadeAway, LeavesTheFrameAsLettersInLightGrey) {
  testing::ProgramHarness harness;
  Program& program = harness.program;
  drawMainScreen(program);
  program.screen.printAt(24, 1, "row 24 stays", LineEnd::stay);
  program.screen.setColour(7, 0);
  fadeAway(program);

  // 205 turns into U and 186 into B (120 lower); the frame's other
  // characters also end 120 lower, everything below 153 as a blank.
  const std::vector<std::pair<Position, char>> cells = {
      {{1, 3}, 'U'},  {{2, 2}, 'B'},   {{6, 58}, 'B'}, {{1, 2}, 'Q'}, {{1, 79}, 'C'},
      {{23, 2}, 'P'}, {{23, 79}, 'D'}, {{5, 58}, 'S'}, {{2, 4}, ' '}, {{1, 1}, ' '}};
  for (const auto& [position, ch] : cells) {
    EXPECT_EQ(program.screen.charAt(position.first, position.second), static_cast<std::uint8_t>(ch))
        << position.first << "," << position.second;
  }
  for (int row = 1; row <= 23; ++row) {
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(program.screen.cellAt(row, col).fg, 7);
  }
  EXPECT_EQ(program.screen.rowText(24).substr(0, 12), "row 24 stays");
  EXPECT_EQ(harness.console.pauses(), 4);
}

TEST(ScrollAway, MovesRowsOneTo24UpOneRowPerLineAndKeepsRow25) {
  RecordingHarness harness;
  Program& program = harness.program;
  fillScreen(program);
  for (int row = 1; row <= 24; ++row)
    program.screen.printAt(row, 1, "line " + std::to_string(row) + " ", LineEnd::stay);
  scrollAway(program);

  const auto& topRows = harness.console.topRows;
  ASSERT_EQ(topRows.size(), 30u);
  EXPECT_EQ(topRows[0].substr(0, 7), "line 2 ");
  EXPECT_EQ(topRows[9].substr(0, 7), "line 11");
  EXPECT_EQ(topRows[23], std::string(80, ' '));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(program.screen.rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(program.screen.rowText(25), kFilledBottomRow);
}

}  // namespace
}  // namespace quorvist
