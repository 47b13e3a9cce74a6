#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "console/fatal_error.h"
#include "console/instance_lock.h"
#include "console/interrupted.h"
#include "console/terminal_console.h"
#include "flow/driver.h"
#include "flow/program.h"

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
  int status = 1;
  try {
    quorvist::Program program(*console);
    status = quorvist::runProgram(program);
  } catch (const quorvist::Interrupted& interrupted) {
    status = 128 + interrupted.signal;
  } catch (const std::exception& error) {
    console->reportAfterExit(error.what());
  }
  console->finish();
  return status;
}
