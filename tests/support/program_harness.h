#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "program/program.h"
#include "program/step.h"

namespace quorvist::testing {

/// A program on the headless console, for scenario and screen tests. MAME
/// is looked for in the current directory and on PATH only, as each test
/// sets them, whatever the machine has installed elsewhere.
struct ProgramHarness {
  HeadlessConsole console;
  Program program{console, ""};
};

/// Runs the steps from `first` through the driver for as long as they stay
/// in `first`'s panel (the option panel entering itself anew, the game panel
/// going on to its list), and returns the first step that leaves it.
Step runPanel(Step first, Program& program);

/// One run of the stand-in emulator as it logged it: its arguments, and the
/// files it found in the directory named after the game (lower case) while
/// it ran.
struct StandinRun {
  std::vector<std::string> arguments;
  std::vector<std::string> gameDirectoryFiles;
};

/// Copies the stand-in emulator into the current directory as mame.exe,
/// with its listing data file holding these lines (header included, as
/// -listfull is to print them).
void installStandinMame(const std::vector<std::string>& listing);
/// The runs the stand-in emulator logged in the current directory, oldest
/// first.
std::vector<StandinRun> standinRuns();
/// The rows of a screen dump (`Screen::dump()`), 1 to 25.
std::string dumpRow(const std::string& dump, int row);

}  // namespace quorvist::testing
