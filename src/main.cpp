#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "command_line.h"
#include "console/fatal_error.h"
#include "console/instance_lock.h"
#include "flow/driver.h"
#include "mame/mame_program.h"
#include "program/program.h"
#include "setup/mame_directory_setup.h"
#include "terminal/terminal_console.h"

namespace {

int refuseToStart(const std::string& problem) {
  std::fprintf(stderr, "quorvist: %s\n", problem.c_str());
  return 1;
}

// Text that never reached standard output (a full disk, a closed pipe) is
// a failure, as GNU tools report it: said on stderr, with status 1.
int checkStandardOutput(int status) {
  std::cout.flush();
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::cout.good()) return status;
  std::fprintf(stderr, "quorvist: write error: %s\n", errno != 0 ? std::strerror(errno) : "output failed");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const quorvist::CommandLine commandLine = quorvist::parseCommandLine({argv + 1, argv + argc});
  if (commandLine.request == quorvist::CommandLineRequest::setUp) {
    return checkStandardOutput(
        quorvist::setUpMameDirectory({commandLine.setupDirectory, quorvist::defaultViewers(),
                                      std::string(quorvist::kDebiansMameDirectories)},
                                     std::cout, std::cerr));
  }
  if (commandLine.request != quorvist::CommandLineRequest::run) {
    return checkStandardOutput(quorvist::answerCommandLine(commandLine, std::cout, std::cerr));
  }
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
  if (commandLine.refreshListing) program.mame.setListingCacheUse(quorvist::ListingCacheUse::storeOnly);
  const int status = quorvist::runProgram(program);
  console->finish();
  return status;
}
