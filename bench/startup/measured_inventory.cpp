/*
 * Builds the ROM set inventory in a given directory and prints the seconds that step took, leaving
 * the set-up before it out of the figure.
 */
#include "measured_inventory.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "console/fatal_error.h"
#include "console/headless_console.h"
#include "games/rom_inventory.h"
#include "games/rom_paths.h"
#include "program/program.h"

namespace quorvist::bench {

int measuredInventory(const char* directory) {
  if (chdir(directory) != 0) return 2;
  HeadlessConsole console;
  Program program(console);
  try {
    loadRomPaths(program);
    const auto start = std::chrono::steady_clock::now();
    buildRomSetInventory(program);
    // Inside the timed span, so the cost of closing the files counts as inventory work.
    program.files.closeAll();
    const double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f\n", span);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "fatal error: %s\n", error.what());
    return 4;
  }
  return 0;
}

}  // namespace quorvist::bench
