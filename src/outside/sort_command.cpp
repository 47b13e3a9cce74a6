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
  const SortedLines sorted(*text);
  for (std::size_t i = 0; i < sorted.lineCount(); ++i) context.output.line(sorted.line(i));
}

}  // namespace quorvist
