#pragma once

namespace quorvist {

/// How a command ended: the exit code of the program it ran, or the signal
/// that ended it. A built-in utility ends with 0.
struct ExitStatus {
  /// The code of a program that could not be started (or was not found),
  /// as a shell reports it.
  static constexpr int kNotStarted = 127;

  int code = 0;    ///< the exit code; 0 when a signal ended the program
  int signal = 0;  ///< the signal that ended it; 0 when it exited
  /// True when the program itself ended it (Ctrl-C, a signal that ends
  /// the program, a limit of the run), whatever its status then: what it
  /// gave is not a run that ended on its own.
  bool endedByProgram = false;
  /// True when the program ended it because it stopped for a terminal it
  /// may not have (it wrote there under `stty tostop`, or read there).
  bool endedForTerminal = false;

  /// The status of a program that could not be started.
  static constexpr ExitStatus notStarted() { return ExitStatus{.code = kNotStarted, .signal = 0}; }

  /// True for a non-zero exit and for an end by a signal.
  bool failed() const { return code != 0 || signal != 0; }
};

}  // namespace quorvist
