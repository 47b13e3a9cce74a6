#pragma once

#include <string>

namespace quorvist {

struct Program;
class Screen;

/// What both panels draw the same way.

/// The option panel's help block in the right-hand column.
void drawOptionHelp(Program& program);

/// Under F1's line of the option help block, in a row it leaves blank:
/// the options were not saved, as quorvist.opt may not be written. The
/// next drawing of the help block wipes it.
void drawSaveRefused(Program& program);
/// Date and time on the status row.
void showClock(Program& program);
/// One pass of a panel's key loop: the next key (or the empty text) into
/// lastKey, then the clock, whether a key came or not.
const std::string& pollPanelKey(Program& program);
/// Colour 7 on 0, text mode, a cleared screen: before a launch.
void resetScreen(Program& program);

/// The marks at column 58 for a list showing `current` of `count` at its
/// top row: an arrow where the list can move on, the red frame line where
/// it cannot. `framesFirst` draws the frame lines before the arrows (the
/// game panel's order; the option panel draws the arrows first), which
/// decides the mark of a one-entry list.
void drawScrollMarks(Screen& screen, int current, int count, bool framesFirst);

}  // namespace quorvist
