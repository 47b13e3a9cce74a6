#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/command.h"
#include "outside/directory_reading.h"
#include "outside/exit_status.h"
#include "outside/outside_program.h"
#include "outside/program_runner.h"

namespace quorvist {

class Console;

/// Runs commands as the DOS command interpreter would, in the current
/// directory, and returns when the command has ended. No shell is ever
/// involved. The built-in utilities (dir, copy, del, md, deltree, sort,
/// more, pkunzip) run in-process; the programs of its runners and
/// pictview.exe run as outside programs with an argument vector. Output
/// that is not redirected is printed on the console's screen at the
/// cursor; "| more" pages it there. Failures show as the usual DOS messages where the output goes.
class CommandInterpreter {
 public:
  explicit CommandInterpreter(Console& console);
  ~CommandInterpreter();

  /// From now on, programs that `runner` runs are its to run (it must
  /// outlive the interpreter's use); a runner added later is asked first,
  /// so it can stand in for one added before.
  void addRunner(ProgramRunner& runner) { runners_.push_back(&runner); }

  /// What starts the interpreter's own outside programs, on its console.
  ProgramStarter& starter() { return starter_; }

  /// Runs the command and returns how it ended: an outside program's own
  /// status, kNotStarted for a program that is not found or cannot start
  /// (or a refused redirection), 0 for a built-in.
  ExitStatus run(const Command& command);

  /// The number of lines the last command wrote into its ">" file, as a
  /// text-file reader reads them back; nothing where it is not known (an
  /// outside program wrote the file, or there was none).
  std::optional<long> linesWrittenByLast() const { return linesWrittenByLast_; }

  /// While it lives, dir reads each directory from disk once and lists it
  /// from that reading afterwards (DirectoryReadings): for listing one
  /// directory several ways in a row while nothing changes in it. A
  /// directory's first reading comes from `early` where one there is
  /// still current.
  class ReadingEachDirectoryOnce {
   public:
    explicit ReadingEachDirectoryOnce(CommandInterpreter& interpreter, EarlyReadings* early = nullptr);
    ~ReadingEachDirectoryOnce();
    ReadingEachDirectoryOnce(const ReadingEachDirectoryOnce&) = delete;
    ReadingEachDirectoryOnce& operator=(const ReadingEachDirectoryOnce&) = delete;

   private:
    CommandInterpreter& interpreter_;
  };

 private:
  // The outside program's run; nothing when no file runs for its name.
  std::optional<ExitStatus> runOutside(const Command& command, CommandOutput& output);

  Console& console_;
  std::unique_ptr<DirectoryReadings> readings_;
  std::optional<long> linesWrittenByLast_;
  ChildProgramStarter starter_;
  std::vector<ProgramRunner*> runners_;
};

}  // namespace quorvist
