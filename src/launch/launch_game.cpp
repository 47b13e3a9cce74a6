#include "launch/launch_game.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "console/text_ops.h"
#include "launch/game_command_line.h"
#include "launch/patch_choice.h"
#include "mame/kept_recording.h"
#include "mame/mame_bridge.h"
#include "mame/play_log.h"
#include "program/cabinet_rules.h"
#include "program/machine_facts_source.h"
#include "program/program.h"
#include "program/rom_set_lookup.h"

namespace quorvist {

namespace {

constexpr int kPromptRow = 23;
constexpr const char* kNoDisplayLine = "No display here: MAME opens no window. Ctrl-C ends it.";

// Waits for any key while "Press ANY key..." flickers at row 23.
void waitBehindFlickeringPrompt(Program& program) {
  Screen& screen = program.screen;
  while (program.console.pollKey().empty()) {
    screen.printAt(kPromptRow, 63, "Press ANY key...");
    screen.printAt(kPromptRow, 63, blanks(16));
  }
}

// MAME's command for the game command line: today's MAME gets the
// directory's layout right behind the short name.
Command mameCommand(const Program& program, const std::string& commandLine) {
  Command command = Command::fromWords(commandLine);
  if (mameNeedsBridge(program.state.mameVersion) && !command.arguments.empty()) {
    const std::vector<std::string> bridge =
        bridgeSwitches(std::span(program.romPaths.paths)
                           .subspan(1, static_cast<std::size_t>(program.romPaths.romPathCount)));
    command.arguments.insert(command.arguments.begin() + 1, bridge.begin(), bridge.end());
  }
  return command;
}

// Today's MAME truncates the file it records into: a recording already
// there is kept under a new name first, which a playback in the same run
// then reads. One that cannot be kept is not recorded over.
void keepEarlierRecording(Program& program, Command& command) {
  std::vector<std::string>& arguments = command.arguments;
  const auto record = std::find(arguments.begin(), arguments.end(), "-record");
  if (record == arguments.end() || record + 1 == arguments.end()) return;
  const std::string recorded = *(record + 1);
  const KeptRecording kept = keepRecording(kInputFolder, recorded);
  if (!kept.existed) return;
  if (kept.keptAs.empty()) {
    program.screen.print("inp\\" + recorded + " cannot be kept: this run records nothing.");
    arguments.erase(record, record + 2);
    return;
  }
  program.screen.print("The earlier recording is kept as inp\\" + kept.keptAs + ".");
  for (auto at = arguments.begin(); at + 1 < arguments.end(); ++at) {
    if (*at == "-playback" && *(at + 1) == recorded) *(at + 1) = kept.keptAs;
  }
}

// Scrolls until the prompt's row, 23, holds none of the text above it.
void keepPromptRowFree(Screen& screen) {
  if (screen.cursorColumn() != 1) screen.print("");
  if (screen.cursorRow() > kPromptRow) screen.print("");
}

// The display run for option i: MAME's information on the game, paged by
// more, instead of the game itself.
void runDisplayOption(Program& program, int option) {
  program.screen.clearScreen();
  lookUpRomSetName(program);
  Command command = mameCommand(
      program, "mame " + program.state.romSetName + " " + program.options.options[option].switchText);
  command.pagedByMore = true;
  // Today's MAME puts part of its answer on standard error (the summary of
  // -verifyroms): paged with the rest, in the order it wrote them.
  command.errorsPaged = mameNeedsBridge(program.state.mameVersion);
  program.runCommand(command);
  // The key below is the one wait a failed run asks for: no second one after it.
  program.state.mameFailed = false;
  if (command.errorsPaged) keepPromptRowFree(program.screen);
  program.screen.setColour(9, 0);
  waitBehindFlickeringPrompt(program);
}

void printNowPlaying(Program& program) {
  Screen& screen = program.screen;
  screen.print("Now Playing: ", LineEnd::stay);
  screen.setColour(4, 0);
  screen.print(program.games.description(program.state.selectedGame), LineEnd::stay);
  screen.print(" <" + program.state.romSetName + ">");
  screen.setColour(7, 0);
}

// Removes the directory the patch step made for this run.
void removePatchDirectory(Program& program) {
  if (program.state.patchInstalled != 1) return;
  program.runCommand(Command{.program = "deltree",
                             .arguments = {"/Y", program.state.romSetName},
                             .input = {},
                             .output = {},
                             .literals = {1}});
  program.state.patchInstalled = 0;
}

// Runs the game; today's MAME's runs are counted in the play log in the
// MAME directory (a file of the front end's own, which the specified MAME's
// directory never gets).
ExitStatus runGame(Program& program, const Command& command, bool bridged) {
  if (!bridged) return program.runCommand(command);
  const auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto began = std::chrono::steady_clock::now();
  const ExitStatus status = program.runCommand(command);
  const auto played =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
  program.playHistory.record(".", PlayRecord{.shortName = program.state.romSetName,
                                             .start = start,
                                             .secondsPlayed = played.count(),
                                             .status = status});
  return status;
}

}  // namespace

Step launchGame(Program& program) {
  // MAME's facts are not read beside a game: the game has the machine.
  endMachineFactsReading(program);
  program.screen.print("Starting...");
  lookUpRomSetName(program);
  if (const int display = program.options.firstTickedDisplayOption(); display != 0) {
    runDisplayOption(program, display);
    return Step::afterGame;
  }
  const bool bridged = mameNeedsBridge(program.state.mameVersion);
  Command command = mameCommand(
      program, attractCommandLine(program, buildGameCommandLine(program.options, program.state.romSetName,
                                                                bridged, program.screen)));
  if (bridged) keepEarlierRecording(program, command);
  printNowPlaying(program);
  choosePatch(program);
  // Today's MAME without a display neither opens a window nor heeds
  // SIGINT or SIGTERM: say so before it takes the terminal.
  if (bridged && runsWithoutDisplay(command.arguments)) program.screen.print(kNoDisplayLine);
  program.screen.print("Executing MAME!");
  program.state.mameFailed = runGame(program, command, bridged).failed();
  removePatchDirectory(program);
  return Step::afterGame;
}

}  // namespace quorvist
