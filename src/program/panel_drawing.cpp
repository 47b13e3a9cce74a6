/*
 * Draws the clock, polls for a key and resets the screen on behalf of the panels, working on the
 * screen, console and bottom row held in Program.
 */
#include "program/panel_drawing.h"

#include <string>

#include "console/clock.h"
#include "console/text_ops.h"
#include "program/cabinet_rules.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

void showClock(Program& program) {
  Screen& screen = program.screen;
  // One reading serves both texts, so date and time cannot fall on different sides of midnight.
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

// The returned reference is to lastKey itself, so the next poll overwrites it; copy the text to
// keep it longer.
const std::string& pollPanelKey(Program& program) {
  program.state.lastKey = program.console.pollKey();
  noteKeyPoll(program);
  showClock(program);
  return program.state.lastKey;
}

void resetScreen(Program& program) {
  // The cleared screen takes row 24 along; the panel puts its info back.
  program.bottomRow.clear(BottomRowSlot::info);
  program.bottomRow.forgetDrawn();
  Screen& screen = program.screen;
  screen.setColour(7, 0);
  screen.selectTextMode();
  screen.clearScreen();
}

}  // namespace quorvist
