#pragma once

#include <optional>
#include <string_view>

#include "outside/command.h"
#include "outside/command_output.h"
#include "outside/exit_status.h"

namespace quorvist {

/// What runs the outside programs of some names for the command
/// interpreter: it asks its runners in turn, and the first that runs the
/// command's program runs it. A floor above plugs its programs in this
/// way, so the interpreter knows none of them.
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;

  /// True when programs of this name are this runner's.
  virtual bool runs(std::string_view program) const = 0;

  /// Runs the command, its output into `output`, and returns how it
  /// ended (kNotStarted for a program that could not start, which says
  /// so itself); nothing when no file runs for the program, which the
  /// interpreter then reports as DOS does.
  virtual std::optional<ExitStatus> run(const Command& command, CommandOutput& output) = 0;
};

}  // namespace quorvist
