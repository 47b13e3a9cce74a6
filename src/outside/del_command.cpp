// del: removes the files that patterns (or literal names) name;
// directories are never removed, and a pattern that matches nothing is no
// failure.
#include <system_error>

#include "outside/builtin_command.h"

namespace quorvist {

void runDel(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command);
  for (const std::string& name : arguments.switches) {
    if (name != "Q" && name != "P") {
      reportInvalidSwitch(context, name);
      return;
    }
  }
  if (arguments.operands.empty()) context.output.line("Required parameter missing");
  for (std::size_t i = 0; i < arguments.operands.size(); ++i) {
    if (!mayChange(context, arguments.operands[i])) continue;
    bool removed = false;
    const FoundEntries found = operandEntries(arguments, i);
    for (const FoundEntry& entry : found.entries) {
      std::error_code error;
      if (!entry.directory && std::filesystem::remove(found.pathOf(entry), error)) removed = true;
    }
    if (!removed) context.output.line("File not found");
  }
}

}  // namespace quorvist
