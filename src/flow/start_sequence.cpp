#include "flow/start_sequence.h"

#include "console/fatal_error.h"
#include "console/heap_warming.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "flow/main_screen.h"
#include "flow/probes.h"
#include "flow/start_up_route.h"
#include "games/rom_inventory.h"
#include "games/rom_paths.h"
#include "launch/patch_catalogue_file.h"
#include "options/option_file.h"
#include "options/option_panel.h"
#include "outside/directory_prefetch.h"
#include "program/cabinet_rules.h"
#include "program/machine_facts_source.h"
#include "program/program.h"
#include "program/start_up_listing.h"

namespace quorvist {

namespace {

/// The only seeding in a run: from the unseeded generator's first number
/// and the time of day.
void seedRandom(Program& program) {
  const double r = program.random.randomUnit();
  const double seconds = secondsSinceMidnight(program.console.now());
  program.random.setRandomSeed(integerPart(r * seconds) + 1);
}

// What the sort of today's MAME listing holds at once: about 2.3 MB of
// text and an entry and a half of 32 bytes for each of its 45,000 lines.
constexpr std::size_t kListingSortBytes = 5 << 20;

/// MAME's full listing, sorted into the game database dirlist2.txt.
void buildGameDatabase(Program& program) {
  program.screen.clearScreen();
  program.screen.print("Building:    GAME DATABASE        ", LineEnd::stay);
  // The sort's memory is mapped while MAME lists, not page by page when
  // the sort first touches it.
  HeapWarming sortMemory(kListingSortBytes);
  const ExitStatus listing = program.runCommand(
      Command{.program = "mame", .arguments = {"-listfull"}, .input = {}, .output = "dirlist1.txt"});
  sortMemory.finish();
  // Never a cut list shown as the games, never a silent wait: a listing
  // that stopped to use the terminal says so and how to let it run.
  if (listing.endedForTerminal) {
    throw FatalError("MAME's listing stopped for the terminal (stty tostop) and was ended");
  }
  program.runCommand(
      Command{.program = "sort", .arguments = {}, .input = "dirlist1.txt", .output = "dirlist2.txt"});
  program.state.databaseLineCount = program.interpreter.linesWrittenByLast();
  program.screen.print(kCheckMark);
}

/// The stages of the first start, printing the start-up listing. False
/// when MAME is missing.
bool runStartUpStages(Program& program) {
  seedRandom(program);
  startLoadingCachedMachineFacts(program);
  // The ROM directories mame.cfg names now are read beside MAME's listing.
  DirectoryPrefetch romDirectories([] { return romDirectoriesOf(romPathsHint()); });
  buildGameDatabase(program);
  loadOptionFile(program.options, program.state.pausePromptOn, program.files, program.screen);
  markFirstStart(program.state);
  loadRomPaths(program);
  loadPatchCatalogue(program.patches, program.files, program.screen);
  applyOptionStates(program.options);
  probeViewer(program);
  if (!probeMameVersion(program)) return false;
  loadCachedMachineFacts(program);
  program.earlyRomReadings = romDirectories.readings();
  return true;
}

}  // namespace

Step startSequence(Program& program) {
  program.files.closeAll();
  if (program.state.returnFlag != 1 && !runStartUpStages(program)) return Step::shutdown;
  // On a return the version lands wherever the cursor stands; the main
  // screen wipes it at once.
  program.screen.print(program.state.mameVersion);
  program.files.close(1);
  return Step::enterMainScreen;
}

Step enterMainScreen(Program& program) {
  drawMainScreen(program);
  drawOptionHelp(program);
  return Step::optionPanel;
}

// A MAME run that failed keeps the pause whatever its setting, so that
// MAME's message stays readable.
Step afterGameStep(Program& program) {
  if (!endAttractRun(program) && (program.state.pausePromptOn == 1 || program.state.mameFailed)) {
    Screen& screen = program.screen;
    screen.print("");
    screen.print("To toggle this pause ON/OFF, use F5 in OPTIONS and then save (F1).");
    screen.print("Press ANY KEY to return to QUORVIST......");
    program.console.waitForAnyKey();
  }
  return Step::returnToStart;
}

Step returnToStart(Program& program) {
  ProgramState& state = program.state;
  state.returnFlag = 1;
  state.savedSelection = state.selectedGame;
  state.drawnSelection = 999;
  state.drawnOption = 999;
  return Step::startSequence;
}

}  // namespace quorvist
