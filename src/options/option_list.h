#pragma once

namespace quorvist {

struct Program;

/// Draws rows 6 to 22 of the main window for `currentOption`: that option
/// on row 6 in yellow, the next sixteen below it in white ("{ } " and the
/// switch text from column 15, "X" at column 16 when ticked, the value of a
/// ticked option that owns a value entry at column 31), rows past the last
/// option blank; then the scroll marks at column 58, an arrow where the
/// list can move on and the red frame line where it cannot. Leaves the
/// colour of the last thing drawn current.
void drawOptionList(Program& program);

}  // namespace quorvist
