#include "launch/patch_choice.h"

#include <filesystem>
#include <string>

#include "console/keys.h"
#include "console/text_ops.h"
#include "program/program.h"

namespace quorvist {

namespace {

// Only the first 20 archive cells of a catalogue row take part.
constexpr int kSearchedCells = 20;

std::string letterOf(int choice) { return std::string(1, static_cast<char>('A' + choice - 1)); }

void addChoice(PatchChoices& choices, const std::string& archive) {
  // Further matches, possible only from a game heading several rows, are dropped.
  if (choices.patchChoiceCount == PatchChoices::kMaxChoices) return;
  choices.names[++choices.patchChoiceCount] = archive;
}

// Takes the archives of one catalogue row that a fresh listing of the
// patches directory holds, in the listing's order.
void searchRow(Program& program, int row) {
  const auto& cells = program.patches.cells[row];
  TextFiles& files = program.files;
  program.screen.print("Searching for Supported Patches...", LineEnd::stay);
  program.runCommand(Command{
      .program = "dir", .arguments = {"patches", "/-p", "/B", "/O:N"}, .input = {}, .output = "output.txt"});
  files.close(1);
  files.openForReading(1, "output.txt");
  while (!files.atEnd(1)) {
    const std::string listed = upper(files.readLine(1));
    for (int k = 1; k <= kSearchedCells && !cells[k].empty(); ++k) {
      if (cells[k] == listed) addChoice(program.patchChoices, cells[k]);
    }
  }
  files.close(1);
}

void searchCatalogue(Program& program) {
  program.patchChoices.patchChoiceCount = 0;
  const PatchCatalogue& catalogue = program.patches;
  for (int row = 1; row <= catalogue.patchGameCount; ++row) {
    if (upper(catalogue.cells[row][0]) == program.state.romSetName) searchRow(program, row);
  }
}

void showChoices(Program& program) {
  Screen& screen = program.screen;
  const PatchChoices& choices = program.patchChoices;
  const int count = choices.patchChoiceCount;
  screen.printNumber(count);
  screen.print("Found!");
  screen.print("");
  screen.print(count == 1 ? "Hit [A] " : "Hit [A-" + letterOf(count) + "] ", LineEnd::stay);
  screen.print("to choose desired patch, <ENTER> to skip...");
  for (int n = 1; n <= count; ++n) {
    screen.printToNextZone((std::string("[") += letterOf(n)) + "]  " + choices.names[n]);
    if (choices.names[n].size() < 9) screen.printToNextZone("");
  }
}

// The number of the choice a key names (its letter in either case), 0 for
// any other key.
int choiceOfKey(const std::string& key, int count) {
  if (key.size() != 1) return 0;
  const int code = keys::firstCode(key);
  for (int n = 1; n <= count; ++n) {
    if (code == 64 + n || code == 96 + n) return n;
  }
  return 0;
}

// Enter gives 0: the patches are skipped.
int waitForChoice(Program& program) {
  for (;;) {
    const std::string key = program.console.pollKey();
    if (key == std::string(1, keys::kEnter)) return 0;
    if (const int n = choiceOfKey(key, program.patchChoices.patchChoiceCount); n != 0) return n;
  }
}

// True when something of that name, in any letter case, is already in the
// current directory: it belongs to the user, not to the patch step.
bool nameTakenHere(const std::string& name) {
  const std::string wanted = upper(name);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (upper(entry.path().filename().string()) == wanted) return true;
  }
  return false;
}

void install(Program& program, int choice) {
  Screen& screen = program.screen;
  const std::string& archive = program.patchChoices.names[choice];
  const std::string& name = program.state.romSetName;
  screen.print("");
  screen.print("You've chosen " + archive);
  screen.print("");
  if (nameTakenHere(name)) {
    screen.print(name + " exists here already: playing without the patch.");
    return;
  }
  program.runCommand(
      Command{.program = "md", .arguments = {name}, .input = {}, .output = "NUL:", .literals = {0}});
  program.runCommand(Command{
      .program = "pkunzip", .arguments = {"-o", "patches\\" + archive, name}, .input = {}, .output = "NUL:"});
  program.state.patchInstalled = 1;
}

}  // namespace

void choosePatch(Program& program) {
  searchCatalogue(program);
  if (program.patchChoices.patchChoiceCount == 0) return;
  showChoices(program);
  const int choice = waitForChoice(program);
  if (choice == 0) {
    program.screen.print("");
    program.screen.print("");
    program.screen.print("Patches skipped...");
    return;
  }
  install(program, choice);
}

}  // namespace quorvist
