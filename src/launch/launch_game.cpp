#include "launch/launch_game.h"

#include <string>

#include "console/text_ops.h"
#include "program/program.h"
#include "launch/game_command_line.h"
#include "launch/patch_choice.h"
#include "program/rom_set_lookup.h"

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
void runDisplayOption(Program& program, int option) {
  program.screen.clearScreen();
  lookUpRomSetName(program);
  Command command = Command::fromWords("mame " + program.state.romSetName + " " +
                                       program.options.options[option].switchText);
  command.pagedByMore = true;
  program.runCommand(command);
  program.screen.setColour(9, 0);
  waitBehindFlickeringPrompt(program);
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

Step launchGame(Program& program) {
  program.screen.print("Starting...");
  lookUpRomSetName(program);
  if (const int display = firstTickedDisplayOption(program.options); display != 0) {
    runDisplayOption(program, display);
    return Step::afterGame;
  }
  const std::string commandLine = buildGameCommandLine(program.options, program.state.romSetName, program.screen);
  printNowPlaying(program);
  choosePatch(program);
  program.screen.print("Executing MAME!");
  program.runCommand(Command::fromWords(commandLine));
  removePatchDirectory(program);
  return Step::afterGame;
}

}  // namespace quorvist
