#pragma once

#include <optional>

#include "flow/next_step.h"

namespace quorvist {

/// The program's entry and the point every return comes back to: closes
/// every file, then, unless returnFlag is 1, runs the start-up stages that
/// print the start-up listing (ending in the shutdown when MAME is
/// missing); completes the version line with mameVersion and closes
/// channel 1. Goes on to `enterMainScreen`.
Next startSequence(Program& program);
/// Draws the main screen and the option help, and goes on to the option
/// panel's entry.
Next enterMainScreen(Program& program);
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
