// sort: the lines of its input, ascending with letter case ignored.
#include "console/dos_path.h"
#include "outside/builtin_command.h"
#include "outside/file_line_sort.h"

namespace quorvist {

void runSort(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command);
  if (!arguments.switches.empty()) {
    reportInvalidSwitch(context, arguments.switches.front());
    return;
  }
  const std::string name = filterInputName(context, arguments);
  if (name.empty()) return;
  const auto emit = [&context](std::string_view line) { context.output.line(line); };
  if (!sortFileLines(nativePath(name), emit)) reportUnreadableInput(context, name);
}

}  // namespace quorvist
