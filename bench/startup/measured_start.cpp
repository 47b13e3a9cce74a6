/*
 * Runs the program's steps one after another until ScriptEnded breaks them off, then prints the
 * elapsed time, game figures, peak memory and child processor time on one line.
 */
#include "measured_start.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "console/fatal_error.h"
#include "console/headless_console.h"
#include "console/memory_reuse.h"
#include "flow/driver.h"
#include "program/program.h"

namespace quorvist::bench {

int measuredStart(const char* directory) {
  if (chdir(directory) != 0) return 2;
  keepFreedMemoryForReuse();
  HeadlessConsole console;
  console.setIdleLimit(0);
  Program program(console);
  const auto start = std::chrono::steady_clock::now();
  try {
    // Each step names the next one. Success leaves this loop through ScriptEnded; arriving at
    // Step::end instead gives exit status 3.
    for (Step step = Step::startSequence; step != Step::end; step = runStep(step, program)) {
    }
    std::fprintf(stderr, "the program ended before its game panel took keys\n");
    return 3;
  } catch (const ScriptEnded&) {
  } catch (const FatalError& error) {
    std::fprintf(stderr, "fatal error: %s\n", error.what());
    return 4;
  }
  const double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // RUSAGE_CHILDREN counts only children that have ended and been waited for.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  std::printf("%.6f %d %d %ld %.6f\n", span, program.games.gameCount, program.state.gameListBuilt,
              ownPeakRssKb(), seconds(children.ru_utime) + seconds(children.ru_stime));
  return 0;
}

long ownPeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // For "VmHWM:    9216 kB", substr(6) drops the label, and stol skips the blanks and stops
    // before the unit, giving 9216.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace quorvist::bench
