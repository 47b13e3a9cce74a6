#include "flow/main_screen.h"

#include <string>

#include "console/clock.h"
#include "console/text_ops.h"
#include "flow/program.h"
#include "flow/screen_regions.h"
#include "quorvist_version.h"

namespace quorvist {

namespace {

constexpr char kTopLeft = '\xC9';         // 201
constexpr char kTopRight = '\xBB';        // 187
constexpr char kBottomLeft = '\xC8';      // 200
constexpr char kBottomRight = '\xBC';     // 188
constexpr char kLeftJunction = '\xCC';    // 204
constexpr char kRightJunction = '\xB9';   // 185
constexpr char kTopJunction = '\xCB';     // 203
constexpr char kBottomJunction = '\xCA';  // 202
constexpr char kHorizontal = '\xCD';      // 205

constexpr int kVersionWidth = 23;

/// A full-width frame line from column 2 to 79.
std::string fullLine(char left, char right) { return left + repeated(76, kHorizontal) + right; }

/// A frame line split by the divider at column 58.
std::string dividedLine(char left, char middle, char right) {
  return left + repeated(55, kHorizontal) + middle + repeated(20, kHorizontal) + right;
}

void sideBars(Screen& screen, int row) {
  screen.printAt(row, 2, std::string(1, kFrameVertical));
  screen.printAt(row, 79, std::string(1, kFrameVertical));
}

void drawFrame(Screen& screen) {
  screen.printAt(1, 2, fullLine(kTopLeft, kTopRight));
  sideBars(screen, 2);
  screen.printAt(3, 2, fullLine(kLeftJunction, kRightJunction));
  sideBars(screen, 4);
  screen.printAt(5, 2, dividedLine(kLeftJunction, kTopJunction, kRightJunction));
  for (int row = 6; row <= 22; ++row) {
    sideBars(screen, row);
    screen.printAt(row, 58, std::string(1, kFrameVertical));
  }
  screen.printAt(23, 2, dividedLine(kBottomLeft, kBottomJunction, kBottomRight));
}

std::string titleText() { return std::string(" QUORVIST v") + kVersionText + " - " + kTitleNotice + "  Using:   "; }

}  // namespace

void drawMainScreen(Program& program) {
  Screen& screen = program.screen;
  screen.selectTextMode();
  screen.clearScreen();
  screen.setColour(4, 0);
  drawFrame(screen);
  screen.setColour(15, 0);
  screen.printAt(2, 3, titleText(), LineEnd::stay);
  screen.setColour(9, 0);
  screen.print(leftPart(program.state.mameVersion, kVersionWidth));
  screen.setColour(15, 0);
}

void drawOptionHelp(Program& program) {
  Screen& screen = program.screen;
  const std::string emptyRow = blanks(19);
  screen.setColour(15, 0);
  screen.printAt(6, 59, " =OPTION SELECTION= ");
  screen.printAt(7, 59, emptyRow);
  screen.printAt(8, 59, " TAB-  SELECT Games");
  screen.printAt(9, 59, " SPC- Toggle Option");
  screen.printAt(10, 59, " F5 - MSG Pause=", LineEnd::stay);
  screen.print(program.state.pausePromptOn == 0 ? "OFF" : " ON");
  screen.printAt(11, 59, " F1-   Save OPTIONS");
  for (int row = 12; row <= 14; ++row) screen.printAt(row, 59, emptyRow);
  screen.printAt(15, 59, " ESC- QUIT QUORVIST");
}

void showClock(Program& program) {
  Screen& screen = program.screen;
  const ClockReading now = program.console.now();
  screen.setColour(15, 0);
  screen.printAt(4, 32, "D:", LineEnd::stay);
  screen.setColour(9, 0);
  screen.print(dateText(now), LineEnd::stay);
  screen.setColour(15, 0);
  screen.printAt(4, 46, "T:", LineEnd::stay);
  screen.setColour(9, 0);
  screen.print(timeText(now), LineEnd::stay);
  screen.setColour(15, 0);
}

const std::string& pollPanelKey(Program& program) {
  program.state.lastKey = program.console.pollKey();
  showClock(program);
  return program.state.lastKey;
}

void resetScreen(Program& program) {
  Screen& screen = program.screen;
  screen.setColour(7, 0);
  screen.selectTextMode();
  screen.clearScreen();
}

}  // namespace quorvist
