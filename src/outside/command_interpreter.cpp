/*
 * Runs one command at a time: its output target is opened first, then the name is looked up among
 * the built-ins, then the runners, then the outside programs. Each of these writes through the
 * same CommandOutput, which is finished before the line count is taken from it. Directory readings
 * are shared with the built-ins only while a ReadingEachDirectoryOnce lives.
 */
#include "outside/command_interpreter.h"

#include "console/console.h"
#include "outside/builtin_command.h"
#include "outside/command_output.h"
#include "outside/program_lookup.h"

namespace quorvist {

CommandInterpreter::CommandInterpreter(Console& console) : console_(console), starter_(console) {}
CommandInterpreter::~CommandInterpreter() = default;

CommandInterpreter::ReadingEachDirectoryOnce::ReadingEachDirectoryOnce(CommandInterpreter& interpreter,
                                                                       EarlyReadings* early)
    : interpreter_(interpreter) {
  interpreter_.readings_ = std::make_unique<DirectoryReadings>(early);
}

// Drops the interpreter's readings whichever scope made them, so these scopes must not overlap.
CommandInterpreter::ReadingEachDirectoryOnce::~ReadingEachDirectoryOnce() { interpreter_.readings_.reset(); }

std::optional<ExitStatus> CommandInterpreter::runOutside(const Command& command, CommandOutput& output) {
  for (auto runner = runners_.rbegin(); runner != runners_.rend(); ++runner) {
    if ((*runner)->runs(command.program)) return (*runner)->run(command, output);
  }
  if (const auto executable = findOutsideProgram(command.program)) {
    return starter_.start(*executable, command, output, nullptr);
  }
  return std::nullopt;
}

// As on DOS, the ">" target is created before the program is looked for,
// so an unknown program leaves it empty.
ExitStatus CommandInterpreter::run(const Command& command) {
  // Cleared first, so that an early return or an exception leaves no count from the command
  // before.
  linesWrittenByLast_.reset();
  if (command.program.empty()) return {};
  CommandOutput output(console_, command);
  if (output.refused()) return ExitStatus::notStarted();
  ExitStatus status;
  // Built-ins are looked up first, so a runner cannot take over the name of one.
  if (const BuiltinCommand* builtin = findBuiltin(command.program)) {
    BuiltinContext context{command, output, console_, readings_.get()};
    builtin->run(context);
  } else if (const std::optional<ExitStatus> ended = runOutside(command, output)) {
    status = *ended;
  } else {
    console_.screen().print("Bad command or file name");
    status = ExitStatus::notStarted();
  }
  output.finish();
  linesWrittenByLast_ = output.linesAsRead();
  return status;
}

}  // namespace quorvist
