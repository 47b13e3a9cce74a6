#include "program/panel_drawing.h"

#include <string>

#include "console/clock.h"
#include "console/text_ops.h"
#include "program/cabinet_rules.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

void drawMark(Screen& screen, int row, int fg, char mark) {
  screen.setColour(fg, 0);
  screen.printAt(row, kDividerColumn, std::string(1, mark));
}

void drawFrameMarks(Screen& screen, int current, int count) {
  if (current == 1) drawMark(screen, kWindowTopRow, 4, kFrameVertical);
  if (current == count) drawMark(screen, kWindowBottomRow, 4, kFrameVertical);
}

void drawArrows(Screen& screen, int current, int count) {
  if (current < count) drawMark(screen, kWindowBottomRow, 15, kArrowDown);
  if (current > 1) drawMark(screen, kWindowTopRow, 15, kArrowUp);
}

}  // namespace

void drawOptionHelp(Program& program) {
  Screen& screen = program.screen;
  const std::string emptyRow = blanks(kHelpWidth);
  screen.setColour(15, 0);
  screen.printAt(kWindowTopRow, kHelpColumn, " =OPTION SELECTION= ");
  screen.printAt(kWindowTopRow + 1, kHelpColumn, emptyRow);
  screen.printAt(kWindowTopRow + 2, kHelpColumn, " TAB-  SELECT Games");
  screen.printAt(kWindowTopRow + 3, kHelpColumn, " SPC- Toggle Option");
  screen.printAt(kWindowTopRow + 4, kHelpColumn, " F5 - MSG Pause=", LineEnd::stay);
  screen.print(program.state.pausePromptOn == 0 ? "OFF" : " ON");
  screen.printAt(kWindowTopRow + 5, kHelpColumn, " F1-   Save OPTIONS");
  for (int row = kWindowTopRow + 6; row <= kWindowTopRow + 8; ++row)
    screen.printAt(row, kHelpColumn, emptyRow);
  screen.printAt(kWindowTopRow + 9, kHelpColumn, " ESC- QUIT QUORVIST");
}

void showClock(Program& program) {
  Screen& screen = program.screen;
  const ClockReading now = program.console.now();
  screen.setColour(15, 0);
  screen.printAt(kStatusRow, kDateColumn, "D:", LineEnd::stay);
  screen.setColour(9, 0);
  screen.print(dateText(now), LineEnd::stay);
  screen.setColour(15, 0);
  screen.printAt(kStatusRow, kTimeColumn, "T:", LineEnd::stay);
  screen.setColour(9, 0);
  screen.print(timeText(now), LineEnd::stay);
  screen.setColour(15, 0);
}

const std::string& pollPanelKey(Program& program) {
  program.state.lastKey = program.console.pollKey();
  noteKeyPoll(program);
  showClock(program);
  return program.state.lastKey;
}

void resetScreen(Program& program) {
  Screen& screen = program.screen;
  screen.setColour(7, 0);
  screen.selectTextMode();
  screen.clearScreen();
}

void drawScrollMarks(Screen& screen, int current, int count, bool framesFirst) {
  if (framesFirst) {
    drawFrameMarks(screen, current, count);
    drawArrows(screen, current, count);
  } else {
    drawArrows(screen, current, count);
    drawFrameMarks(screen, current, count);
  }
}

}  // namespace quorvist
