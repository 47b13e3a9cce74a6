#pragma once

#include "flow/next_step.h"

namespace quorvist {

/// Esc in either panel: one of five exit effects chosen at random, then
/// the shutdown.
Next exitProgram(Program& program);
/// Deletes the scratch files, prints exitMessage and the farewell, ends the
/// program with status 0.
Next shutdown(Program& program);
/// The short pause of the exit effects.
void pauseStep(Program& program);
/// Any run-time failure: a reset screen, the three fixed lines, and the end
/// of the program with a non-zero status.
void fatalErrorHandler(Program& program);

}  // namespace quorvist
