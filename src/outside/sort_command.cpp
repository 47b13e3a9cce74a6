// sort: the lines of its input, ascending with letter case ignored.
#include "outside/builtin_command.h"
#include "outside/line_sort.h"

namespace quorvist {

void runSort(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command);
  if (!arguments.switches.empty()) {
    reportInvalidSwitch(context, arguments.switches.front());
    return;
  }
  const auto text = filterInput(context, arguments);
  if (!text) return;
  for (std::string_view line : sortedLines(*text)) context.output.line(line);
}

}  // namespace quorvist
