#pragma once

#include <string>

namespace quorvist {

struct Program;

/// The notice in the title row: exactly 24 characters, so that the MAME
/// version behind it starts in column 56.
inline constexpr const char* kTitleNotice = "The arcade menu for MAME";

/// Text mode, a cleared screen, the red frame and the title row.
void drawMainScreen(Program& program);
/// The option panel's help block in the right-hand column.
void drawOptionHelp(Program& program);
/// Date and time on the status row.
void showClock(Program& program);
/// One pass of a panel's key loop: the next key (or the empty text) into
/// lastKey, then the clock, whether a key came or not.
const std::string& pollPanelKey(Program& program);
/// Colour 7 on 0, text mode, a cleared screen: before a launch.
void resetScreen(Program& program);

}  // namespace quorvist
