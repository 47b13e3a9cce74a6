// Not built yet: replaced by the module's real implementation.
#include "outside/command_interpreter.h"

#include "console/fatal_error.h"

namespace quorvist {

CommandInterpreter::CommandInterpreter(Console& console) : console_(console) {}

void CommandInterpreter::run(const Command& command) {
  throw FatalError("the interpreter is not built yet: " + command.text());
}

}  // namespace quorvist
