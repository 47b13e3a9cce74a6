#include <cstdio>
#include <optional>
#include <string>

#include "console/fatal_error.h"
#include "console/instance_lock.h"
#include "flow/driver.h"
#include "program/program.h"
#include "terminal/terminal_console.h"

namespace {

int refuseToStart(const std::string& problem) {
  std::fprintf(stderr, "quorvist: %s\n", problem.c_str());
  return 1;
}

}  // namespace

int main() {
  // Both checks come before the first file operation, so a refused start
  // leaves the directory as it was.
  if (std::string problem = quorvist::terminalProblem(); !problem.empty()) return refuseToStart(problem);
  quorvist::InstanceLock lock;
  if (!lock.held()) return refuseToStart(lock.problem());

  std::optional<quorvist::TerminalConsole> console;
  try {
    console.emplace();
  } catch (const quorvist::FatalError& error) {
    return refuseToStart(error.what());
  }
  quorvist::Program program(*console);
  const int status = quorvist::runProgram(program);
  console->finish();
  return status;
}
