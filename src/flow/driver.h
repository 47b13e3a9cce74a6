#pragma once

namespace quorvist {

struct Program;

/// Runs the program's steps from `startSequence` until one of them ends the
/// program; a FatalError from anywhere ends in the fatal-error handler.
/// Returns the exit status.
int runProgram(Program& program);

}  // namespace quorvist
