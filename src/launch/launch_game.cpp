#include "launch/launch_game.h"

#include <string>

#include "console/text_ops.h"
#include "flow/program.h"
#include "flow/start_sequence.h"
#include "launch/game_command_line.h"
#include "launch/patch_choice.h"
#include "launch/rom_set_lookup.h"

namespace quorvist {

namespace {

// Waits for any key while "Press ANY key..." flickers at row 23.
void waitBehindFlickeringPrompt(Program& program) {
  Screen& screen = program.screen;
  while (program.console.pollKey().empty()) {
    screen.printAt(23, 63, "Press ANY key...");
    screen.printAt(23, 63, blanks(16));
  }
}

// The display run for option i: MAME's information on the game, paged by
// more, instead of the game itself.
Next runDisplayOption(Program& program, int option) {
  program.screen.clearScreen();
  lookUpRomSetName(program);
  Command command = Command::fromWords("mame " + program.state.romSetName + " " +
                                       program.options.options[option].switchText);
  command.pagedByMore = true;
  program.runCommand(command);
  program.screen.setColour(9, 0);
  waitBehindFlickeringPrompt(program);
  return Next{afterGameStep};
}

void printNowPlaying(Program& program) {
  Screen& screen = program.screen;
  screen.print("Now Playing: ", LineEnd::stay);
  screen.setColour(4, 0);
  screen.print(program.games.entry(program.state.selectedGame), LineEnd::stay);
  screen.print(" <" + program.state.romSetName + ">");
  screen.setColour(7, 0);
}

// Removes the directory the patch step made for this run.
void removePatchDirectory(Program& program) {
  if (program.state.patchInstalled != 1) return;
  program.runCommand(Command{
      .program = "deltree", .arguments = {"/Y", program.state.romSetName}, .input = {}, .output = {}});
  program.state.patchInstalled = 0;
}

}  // namespace

Next launchGame(Program& program) {
  program.screen.print("Starting...");
  lookUpRomSetName(program);
  if (const int display = firstTickedDisplayOption(program); display != 0) {
    return runDisplayOption(program, display);
  }
  const std::string commandLine = buildGameCommandLine(program);
  printNowPlaying(program);
  choosePatch(program);
  program.screen.print("Executing MAME!");
  program.runCommand(Command::fromWords(commandLine));
  removePatchDirectory(program);
  return Next{afterGameStep};
}

}  // namespace quorvist
