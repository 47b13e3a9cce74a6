#pragma once

#include <optional>

#include "flow/next_step.h"

namespace quorvist {

/// The program's entry and the point every return comes back to: the
/// start-up stages (skipped while returnFlag is 1), the main screen, the
/// option help and the option panel's entry.
Next startSequence(Program& program);
/// After a game or a display run: the optional pause prompt, then
/// `returnToStart`.
Next afterGameStep(Program& program);
/// Sets returnFlag, keeps the selection, asks for both lists to be drawn
/// anew, and goes back to `startSequence`.
Next returnToStart(Program& program);
/// Made at the end of every drawing of the option list: the game panel's
/// step when the game panel is to take over (first start, return), or
/// nothing when the option panel goes on to take keys.
std::optional<Next> panelDecision(Program& program);

}  // namespace quorvist
