#include "launch/game_file_actions.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "console/text_ops.h"
#include "mame/mame_bridge.h"
#include "mame/snapshot_files.h"
#include "program/program.h"
#include "program/rom_set_lookup.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// The first name in the directory that differs from `name` in letter case
// alone; empty when there is none.
std::string caseVariantOf(const fs::path& directory, const std::string& name) {
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string found = it->path().filename().string();
    if (found != name && upper(found) == upper(name)) return found;
  }
  return {};
}

// Today's MAME never reads a per-game file in other letter case than its
// own, and F1 and F2 leave one alone: said once a run, as a hint on the
// row below the frame.
void reportCaseVariant(Program& program, const fs::path& directory, const std::string& name) {
  if (program.state.caseVariantReported) return;
  const std::string variant = caseVariantOf(directory, name);
  if (variant.empty()) return;
  program.state.caseVariantReported = true;
  program.bottomRow.set(BottomRowSlot::hint,
                        "  Kept " + (directory / variant).string() + ": MAME reads " + name + " only");
}

// Deletes the game's file <directory>\<name><extension> in each of the
// directories quietly and comes back to the game panel on the same game.
// The operand names the one file, never a pattern, whatever the short name holds.
Step deleteGameFiles(Program& program, std::initializer_list<const char*> directories,
                     const std::string& extension) {
  program.screen.moveCursor(6, 3);
  lookUpRomSetName(program);
  const bool bridged = mameNeedsBridge(program.state.mameVersion);
  for (const char* directory : directories) {
    std::string name = program.state.romSetName + extension;
    // Today's MAME opens the file under the lower-case short name in the
    // directory it is told, exactly: only that file is its own, and a name
    // in other letter case is not touched.
    if (bridged) {
      name = lower(name);
      reportCaseVariant(program, directory, name);
      std::error_code error;
      if (!fs::exists(fs::symlink_status(fs::path(directory) / name, error))) continue;
    }
    program.runCommand(Command{.program = "del",
                               .arguments = {std::string(directory) + "\\" + name},
                               .input = {},
                               .output = "NUL:",
                               .literals = {0}});
  }
  program.state.savedSelection = program.state.selectedGame;
  return Step::drawGamePanel;
}

void reportMissingSnapshot(Program& program) {
  Screen& screen = program.screen;
  screen.print("Snapshot not found at ", LineEnd::stay);
  screen.setColour(4, 0);
  screen.print("SNAP\\" + program.state.romSetName + ".png.  ", LineEnd::stay);
  screen.setColour(7, 0);
  screen.print("Press ANY key...");
  program.console.waitForAnyKey();
}

void showInViewer(Program& program, const std::string& snapshot) {
  program.runCommand(Command{
      .program = "pictview.exe", .arguments = {"snap\\" + snapshot, "640"}, .input = {}, .output = "NUL:"});
}

// Today's MAME numbers the snapshots of a game: the newest is shown.
void showNewestSnapshot(Program& program) {
  const std::optional<std::filesystem::path> newest =
      newestSnapshot(kSnapshotFolder, program.state.romSetName);
  if (!newest) {
    reportMissingSnapshot(program);
    return;
  }
  std::string listed = newest->string();
  std::replace(listed.begin(), listed.end(), '/', '\\');
  showInViewer(program, listed);
}

}  // namespace

Step resetGameConfig(Program& program) { return deleteGameFiles(program, {"cfg"}, ".cfg"); }

// hiscore\ is where today's MAME keeps them, with its hiscore plugin.
Step resetGameHighScores(Program& program) { return deleteGameFiles(program, {"hi", "hiscore"}, ".hi"); }

Step viewSnapshot(Program& program) {
  if (program.state.viewerPresent != 1) return Step::drawGameList;
  Screen& screen = program.screen;
  TextFiles& files = program.files;
  screen.clearScreen();
  screen.setColour(7, 0);
  lookUpRomSetName(program);
  if (mameNeedsBridge(program.state.mameVersion)) {
    showNewestSnapshot(program);
    return Step::returnToStart;
  }
  program.runCommand(Command{.program = "dir",
                             .arguments = {"/o:n", "/-p", "/b", "snap\\" + program.state.romSetName + ".png"},
                             .input = {},
                             .output = "output.txt",
                             .literals = {3}});
  files.close(1);
  files.openForReading(1, "output.txt");
  if (files.atEnd(1)) {
    files.close(1);
    reportMissingSnapshot(program);
  } else {
    showInViewer(program, files.readField(1));
  }
  files.close(1);
  return Step::returnToStart;
}

}  // namespace quorvist
