/*
 * Paints the fixed part of the main screen: first the frame in one colour, then the title row
 * inside it, with MAME's version in another. The pieces are laid out by character counts that must
 * add up to the frame's columns. enterMainScreen runs this after startSequence, so on a first
 * start the version has been probed by then.
 */
#include "flow/main_screen.h"

#include <string>

#include "console/text_ops.h"
#include "program/program.h"
#include "program/screen_regions.h"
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

// The version starts in column 56, so 23 characters end in column 78, just inside the right-hand
// bar.
constexpr int kVersionWidth = 23;

/// A full-width frame line from column 2 to 79.
std::string fullLine(char left, char right) { return left + repeated(76, kHorizontal) + right; }

/// A frame line split by the divider at column 58.
std::string dividedLine(char left, char middle, char right) {
  // 1 + 55 + 1 + 20 + 1 makes 78 characters, as many as fullLine's 1 + 76 + 1. Printed from column
  // 2, the middle one lands in column 58, so these widths and kDividerColumn must change together.
  return left + repeated(55, kHorizontal) + middle + repeated(20, kHorizontal) + right;
}

void sideBars(Screen& screen, int row) {
  screen.printAt(row, 2, std::string(1, kFrameVertical));
  screen.printAt(row, kFrameRightColumn, std::string(1, kFrameVertical));
}

void drawFrame(Screen& screen) {
  screen.printAt(1, 2, fullLine(kTopLeft, kTopRight));
  sideBars(screen, 2);
  screen.printAt(3, 2, fullLine(kLeftJunction, kRightJunction));
  sideBars(screen, kStatusRow);
  screen.printAt(kWindowTopRow - 1, 2, dividedLine(kLeftJunction, kTopJunction, kRightJunction));
  for (int row = kWindowTopRow; row <= kWindowBottomRow; ++row) {
    sideBars(screen, row);
    screen.printAt(row, kDividerColumn, std::string(1, kFrameVertical));
  }
  screen.printAt(kFrameBottomRow, 2, dividedLine(kBottomLeft, kBottomJunction, kBottomRight));
}

std::string titleText() {
  // The fixed pieces take 11 + 3 + 24 + 11 characters from column 3, so the version text must have
  // four for MAME's version to start in column 56.
  return std::string(" QUORVIST v") + kVersionText + " - " + kTitleNotice + "  Using:   ";
}

}  // namespace

void drawMainScreen(Program& program) {
  Screen& screen = program.screen;
  screen.selectTextMode();
  screen.clearScreen();
  screen.setColour(4, 0);
  drawFrame(screen);
  screen.setColour(15, 0);
  // The cursor stays behind the title so that the next print continues on this row.
  screen.printAt(2, 3, titleText(), LineEnd::stay);
  screen.setColour(9, 0);
  screen.print(leftPart(program.state.mameVersion, kVersionWidth));
  screen.setColour(15, 0);
}

}  // namespace quorvist
