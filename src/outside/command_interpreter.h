#pragma once

#include <string>

#include "outside/command.h"
#include "outside/exit_status.h"

namespace quorvist {

class Console;

/// Runs commands as the DOS command interpreter would, in the current
/// directory, and returns when the command has ended. No shell is ever
/// involved. The built-in utilities (dir, copy, del, md, deltree, sort,
/// more, pkunzip) run in-process; mame/mame.exe and pictview.exe run as
/// outside programs with an argument vector. Output that is not redirected
/// is printed on the console's screen at the cursor; "| more" pages it
/// there. Failures show as the usual DOS messages where the output goes.
class CommandInterpreter {
 public:
  explicit CommandInterpreter(Console& console);

  /// Runs the command and returns how it ended: an outside program's own
  /// status, kNotStarted for a program that is not found or cannot start
  /// (or a refused redirection), 0 for a built-in.
  ExitStatus run(const Command& command);

 private:
  Console& console_;
};

}  // namespace quorvist
