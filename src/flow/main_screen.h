#pragma once

namespace quorvist {

struct Program;

/// The notice in the title row: exactly 24 characters, so that the MAME
/// version behind it starts in column 56.
inline constexpr const char* kTitleNotice = "The arcade menu for MAME";

/// Text mode, a cleared screen, the red frame and the title row.
void drawMainScreen(Program& program);

}  // namespace quorvist
