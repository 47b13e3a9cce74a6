// del: removes the files that patterns name; directories are never
// removed, and a pattern that matches nothing is no failure.
#include <system_error>

#include "outside/builtin_command.h"
#include "outside/dos_file_pattern.h"

namespace quorvist {

void runDel(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command.arguments);
  for (const std::string& name : arguments.switches) {
    if (name != "Q" && name != "P") {
      reportInvalidSwitch(context, name);
      return;
    }
  }
  if (arguments.operands.empty()) context.output.line("Required parameter missing");
  for (const std::string& pattern : arguments.operands) {
    if (!mayChange(context, pattern)) continue;
    bool removed = false;
    const FoundEntries found = findEntries(pattern);
    for (const FoundEntry& entry : found.entries) {
      std::error_code error;
      if (!entry.directory && std::filesystem::remove(found.pathOf(entry), error)) removed = true;
    }
    if (!removed) context.output.line("File not found");
  }
}

}  // namespace quorvist
