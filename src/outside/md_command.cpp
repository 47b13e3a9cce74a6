// md: creates directories, one level each, new names in lower case.
#include <system_error>

#include "console/dos_path.h"
#include "outside/builtin_command.h"

namespace quorvist {

void runMd(BuiltinContext& context) {
  const SplitArguments arguments = splitArguments(context.command);
  if (arguments.operands.empty()) context.output.line("Required parameter missing");
  for (const std::string& name : arguments.operands) {
    if (!mayChange(context, name)) continue;
    std::error_code error;
    if (!std::filesystem::create_directory(nativePath(name), error)) {
      context.output.line("Unable to create directory");
    }
  }
}

}  // namespace quorvist
