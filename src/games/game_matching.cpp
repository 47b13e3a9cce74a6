#include "games/game_matching.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/number_text.h"
#include "console/text_ops.h"
#include "flow/program.h"
#include "games/game_line.h"

namespace quorvist {

namespace {

constexpr int kDatabase = 1;
constexpr int kInventory = 2;
constexpr int kNameList = 3;
constexpr int kNotFound = 4;

// The inventory's starting text: every name of letters and digits sorts
// after it except one made only of zeros.
constexpr const char* kInventoryStart = "00000000";

// The progress on row 4, shown for every database line read. It is
// printed, and the screen brought up to date, only when its value changes:
// printing the same text at the same place again changes nothing, and
// nothing else touches the screen during the merge.
class ProgressDisplay {
 public:
  ProgressDisplay(Program& program, long databaseLineCount)
      : program_(program), databaseLineCount_(databaseLineCount) {}

  void show(long linesRead) {
    const int percent = progressPercent(linesRead, databaseLineCount_);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    program_.screen.printAt(4, 45, numberText(percent) + " %");
    program_.console.refresh();
  }

 private:
  Program& program_;
  long databaseLineCount_;
  int shownPercent_ = -1;
};

// Reads inventory names until `have` is no longer below `name`. False when
// the inventory runs out first, which ends the merge.
bool advanceInventory(TextFiles& files, const std::string& name, std::string& have) {
  while (compareTexts(name, have) > 0) {
    if (files.atEnd(kInventory)) return false;
    have = upper(files.readLine(kInventory));
  }
  return true;
}

// Runs the merge and returns the number of matches.
long mergeDatabaseWithInventory(Program& program, long databaseLineCount) {
  TextFiles& files = program.files;
  std::string have = kInventoryStart;
  ProgressDisplay progress(program, databaseLineCount);
  long linesRead = 0;
  long matchCount = 0;
  while (!files.atEnd(kDatabase)) {
    progress.show(++linesRead);
    const std::string line = files.readLine(kDatabase);
    if (isHeaderLine(line)) continue;
    const std::optional<std::string> name = shortNameOf(line);
    const std::optional<std::string_view> description = descriptionOf(line);
    if (!name || !description) continue;
    if (!advanceInventory(files, *name, have)) break;
    if (*name == have) {
      ++matchCount;
      files.writeLine(kNameList, *description);
    } else {
      files.writeLine(kNotFound, line);
    }
  }
  return matchCount;
}

}  // namespace

int progressPercent(long linesRead, long databaseLineCount) {
  const float share = static_cast<float>(linesRead) / static_cast<float>(databaseLineCount);
  const float percent = share * 100.0f;
  return static_cast<int>(integerPart(percent));
}

void matchSupportedGames(Program& program, long databaseLineCount) {
  TextFiles& files = program.files;
  files.close(kDatabase);
  files.close(kInventory);
  program.screen.setColour(15, 0);
  program.screen.printAt(4, 4, "Searching for ROMSETS, please wait...", LineEnd::stay);

  files.openForReading(kDatabase, "dirlist2.txt");
  files.openForReading(kInventory, "havelist.txt");
  files.openForWriting(kNameList, "namelist.txt");
  files.openForWriting(kNotFound, "notfound.txt");
  const long matchCount = mergeDatabaseWithInventory(program, databaseLineCount);
  for (int channel = kDatabase; channel <= kNotFound; ++channel) files.close(channel);

  // Matches beyond the table's size stay in namelist.txt and romshave.txt
  // but are not loaded.
  program.games.gameCount = static_cast<int>(std::min<long>(matchCount, GameList::kMaxGames));
  program.state.gameListBuilt = 1;
}

void loadGameList(Program& program) {
  TextFiles& files = program.files;
  GameList& games = program.games;
  files.close(1);
  files.close(2);
  program.screen.printAt(4, 4, "Sorting the Game Name List, please wait...");
  program.runCommand(Command{.program = "sort", .arguments = {}, .input = "namelist.txt", .output = "romshave.txt"});

  files.openForReading(1, "romshave.txt");
  int loaded = 0;
  while (loaded < games.gameCount && !files.atEnd(1)) {
    games.entries[static_cast<std::size_t>(++loaded)] = files.readLine(1);
  }
  games.gameCount = loaded;
  files.close(1);
}

}  // namespace quorvist
