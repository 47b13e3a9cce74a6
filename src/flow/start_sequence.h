#pragma once

#include "program/step.h"

namespace quorvist {

/// The program's entry and the point every return comes back to: closes
/// every file, then, unless returnFlag is 1, runs the start-up stages that
/// print the start-up listing (ending in the shutdown when MAME is
/// missing); completes the version line with mameVersion and closes
/// channel 1. Goes on to `enterMainScreen`.
Step startSequence(Program& program);
/// Draws the main screen and the option help, and goes on to the option
/// panel's entry.
Step enterMainScreen(Program& program);
/// After a game or a display run: the pause prompt when the pause is on
/// or that MAME run failed, then `returnToStart`.
Step afterGameStep(Program& program);
/// Sets returnFlag, keeps the selection, asks for both lists to be drawn
/// anew, and goes back to `startSequence`.
Step returnToStart(Program& program);

}  // namespace quorvist
