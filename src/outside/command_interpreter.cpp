#include "outside/command_interpreter.h"

#include "console/console.h"
#include "outside/builtin_command.h"
#include "outside/command_output.h"
#include "outside/outside_program.h"
#include "outside/program_lookup.h"

namespace quorvist {

CommandInterpreter::CommandInterpreter(Console& console) : console_(console) {}

// As on DOS, the ">" target is created before the program is looked for,
// so an unknown program leaves it empty.
void CommandInterpreter::run(const Command& command) {
  if (command.program.empty()) return;
  CommandOutput output(console_, command);
  if (output.refused()) return;
  if (const BuiltinCommand* builtin = findBuiltin(command.program)) {
    BuiltinContext context{command, output, console_};
    builtin->run(context);
  } else if (const auto executable = findOutsideProgram(command.program)) {
    runOutsideProgram(console_, *executable, command, output, listingCacheUse_);
  } else {
    console_.screen().print("Bad command or file name");
  }
  output.finish();
}

}  // namespace quorvist
