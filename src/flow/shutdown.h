#pragma once

#include "program/step.h"

namespace quorvist {

/// Esc in either panel: one of five exit effects chosen at random, then
/// the shutdown.
Step exitProgram(Program& program);
/// Deletes the scratch files, prints exitMessage and the farewell, ends the
/// program with status 0.
Step shutdown(Program& program);
/// The shutdown's deletions alone, each group followed by a cleared screen:
/// what an end by a signal still does.
void deleteScratchFiles(Program& program);
/// Any run-time failure: a reset screen, the three fixed lines, and the end
/// of the program with a non-zero status.
void fatalErrorHandler(Program& program);

}  // namespace quorvist
