#pragma once

#include <string>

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
/// The cause of a run-time failure as the user reads it on stderr: when
/// quorvist.opt or quorvist.pat is missing, the remedy (the set-up makes a
/// MAME directory), and the scratch files left in the directory, which
/// the fatal-error end does not delete.
std::string causeWithAdvice(const std::string& cause);
/// Any run-time failure: a reset screen, the three fixed lines, and the end
/// of the program with a non-zero status.
void fatalErrorHandler(Program& program);

}  // namespace quorvist
