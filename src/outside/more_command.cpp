// more: pages its input onto the screen; redirected, it passes it on.
#include "outside/builtin_command.h"
#include "outside/more_pager.h"
#include "outside/text_lines.h"

namespace quorvist {

void runMore(BuiltinContext& context) {
  const auto text = filterInput(context, splitArguments(context.command));
  if (!text) return;
  const std::vector<std::string_view> lines = splitLines(*text);
  if (context.output.onScreen() && !context.output.paged()) {
    pageLines(context.console, std::vector<std::string>(lines.begin(), lines.end()));
    return;
  }
  for (std::string_view line : lines) context.output.line(line);
}

}  // namespace quorvist
