#pragma once

#include <string>

namespace quorvist {

struct Program;

/// What both panels draw the same way.

/// Date and time on the status row.
void showClock(Program& program);
/// One pass of a panel's key loop: the next key (or the empty text) into
/// lastKey, then the clock, whether a key came or not.
const std::string& pollPanelKey(Program& program);
/// Colour 7 on 0, text mode, a cleared screen: before a launch.
void resetScreen(Program& program);

}  // namespace quorvist
