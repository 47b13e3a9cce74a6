// deltree: removes files and directories with all their content; /Y
// removes without asking.
#include <system_error>

#include "console/console.h"
#include "console/text_ops.h"
#include "outside/builtin_command.h"

namespace quorvist {

namespace {

// Asks as DOS deltree does; true for Y.
bool confirmed(BuiltinContext& context, const FoundEntry& entry) {
  const std::string what = entry.directory ? "directory" : "file";
  Screen& screen = context.console.screen();
  // The question goes straight to the screen, so it is seen even when the output is redirected;
  // the cursor stays on the line for the answer.
  screen.print("Delete " + what + " \"" + entry.name + "\" and all its subdirectories? [yn] ", LineEnd::stay);
  // Starts empty so that at least one key is polled; 'y' counts as "Y", and anything but Y or N is
  // passed over.
  std::string key;
  while (key != "Y" && key != "N") key = upper(context.console.pollKey());
  screen.print(key);
  return key == "Y";
}

}  // namespace

void runDeltree(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command);
  bool ask = true;
  for (const std::string& name : arguments.switches) {
    if (name != "Y") {
      // One unknown switch ends the command before anything is removed, even when /Y came first.
      reportInvalidSwitch(context, name);
      return;
    }
    ask = false;
  }
  if (arguments.operands.empty()) context.output.line("Required parameter missing");
  for (std::size_t i = 0; i < arguments.operands.size(); ++i) {
    if (!mayChange(context, arguments.operands[i])) continue;
    const FoundEntries found = operandEntries(arguments, i);
    for (const FoundEntry& entry : found.entries) {
      // A refusal spares this entry alone; the next one is asked about separately.
      if (ask && !confirmed(context, entry)) continue;
      context.output.line("Deleting " + entry.name + "...");
      // With an error code, a file system failure does not throw, and the loop goes on to the next
      // entry.
      std::error_code error;
      std::filesystem::remove_all(found.pathOf(entry), error);
    }
  }
}

}  // namespace quorvist
