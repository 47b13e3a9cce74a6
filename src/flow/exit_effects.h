#pragma once

namespace quorvist {

struct Program;

/// The five ways the screen is wiped on Esc. Each only draws (in the
/// current colour) and pauses as it goes; none of them ends the program.

/// Blanks rows 1-23, columns 1-79, clockwise from the outer edge inward:
/// 1928 cell writes, each after one pauseStep. Column 80 and rows 24-25
/// keep what they held.
void spiralWipe(Program& program);
/// Four passes over rows 1-23, columns 1-80, each lowering every character
/// code by 30 (codes that would fall below 33 become blanks).
void fadeAway(Program& program);
/// Thirty empty lines ended at row 24, scrolling rows 1-24 up.
void scrollAway(Program& program);
/// Blanks rows 23 up to 1, each from column 79 back to 1.
void backwardWipe(Program& program);
/// Blanks rows 1 to 23, each from column 1 to 79.
void forwardWipe(Program& program);

/// The short pause before or after each cell of the wipes.
void pauseStep(Program& program);

/// Effect n, 1 to 5, in the order above.
void runExitEffect(Program& program, int n);

}  // namespace quorvist
