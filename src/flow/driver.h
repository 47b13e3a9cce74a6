#pragma once

#include "program/step.h"

namespace quorvist {

struct Program;

/// Runs one step through the step table and returns the step that follows.
Step runStep(Step step, Program& program);

/// Runs the program's steps from `startSequence` until one of them ends the
/// program; a failure from anywhere ends in the fatal-error handler.
/// Returns the exit status.
int runProgram(Program& program);

}  // namespace quorvist
