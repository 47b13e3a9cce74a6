#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "command_line.h"
#include "console/cabinet_settings.h"
#include "console/fatal_error.h"
#include "console/file_store.h"
#include "console/instance_lock.h"
#include "console/memory_reuse.h"
#include "controller/controller_console.h"
#include "controller/controllers.h"
#include "flow/driver.h"
#include "mame/front_end_settings.h"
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
  if (lock.refused()) return refuseToStart(lock.problem());
  if (!lock.held()) std::fprintf(stderr, "quorvist: %s\n", lock.problem().c_str());

  quorvist::keepFreedMemoryForReuse();
  std::optional<quorvist::TerminalConsole> console;
  try {
    console.emplace();
  } catch (const quorvist::FatalError& error) {
    return refuseToStart(error.what());
  }
  // The controllers' keys join the terminal's; on a cabinet the settings
  // of the MAME directory apply, --cabinet turning them on.
  quorvist::DiskFileStore directory;
  const quorvist::FrontEndSettings frontEnd = quorvist::FrontEndSettings::read(".");
  quorvist::CabinetSettings cabinet =
      quorvist::parseCabinetSettings([&](std::string_view name) { return frontEnd.value(name); });
  cabinet.on = cabinet.on || commandLine.cabinet;
  quorvist::Controllers controllers(quorvist::readStoreLines(directory, quorvist::kControllerMappingFile));
  quorvist::ControllerConsole controllerConsole(*console, controllers, cabinet);
  quorvist::Program program(controllerConsole);
  program.cabinet = cabinet;
  if (commandLine.refreshListing) program.mame.setListingCacheUse(quorvist::ListingCacheUse::storeOnly);
  const int status = quorvist::runProgram(program);
  console->finish();
  return status;
}
