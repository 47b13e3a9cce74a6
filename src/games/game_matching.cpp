#include "games/game_matching.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_text.h"
#include "console/text_files.h"
#include "console/text_ops.h"
#include "outside/command_interpreter.h"
#include "program/game_line.h"
#include "program/game_list.h"
#include "program/screen_regions.h"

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
  ProgressDisplay(Console& console, long databaseLineCount)
      : console_(console), databaseLineCount_(databaseLineCount) {}

  void show(long linesRead) {
    const int percent = progressPercent(linesRead, databaseLineCount_);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    console_.screen().printAt(kStatusRow, kProgressColumn, numberText(percent) + " %");
    console_.refresh();
  }

 private:
  Console& console_;
  long databaseLineCount_;
  int shownPercent_ = -1;
};

// Reads inventory names until `have` is no longer below the upper-cased
// `name`. False when the inventory runs out first, which ends the merge.
bool advanceInventory(TextFiles& files, std::string_view name, std::string& have) {
  while (compareIgnoringCase(name, have) > 0) {
    if (files.atEnd(kInventory)) return false;
    have = upper(files.readLineView(kInventory));
  }
  return true;
}

// Runs the merge and returns the number of matches. Database lines are
// views into their file's buffer, compared and written without a copy.
long mergeDatabaseWithInventory(TextFiles& files, Console& console, long databaseLineCount) {
  std::string have = kInventoryStart;
  ProgressDisplay progress(console, databaseLineCount);
  long linesRead = 0;
  long matchCount = 0;
  while (!files.atEnd(kDatabase)) {
    progress.show(++linesRead);
    const std::string_view line = files.readLineView(kDatabase);
    if (isHeaderLine(line)) continue;
    const std::optional<std::string_view> name = listedShortNameOf(line);
    const std::optional<std::string_view> description = descriptionOf(line);
    if (!name || !description) continue;
    if (!advanceInventory(files, *name, have)) break;
    if (compareIgnoringCase(*name, have) == 0) {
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

void matchSupportedGames(GameList& games, TextFiles& files, Console& console, long databaseLineCount) {
  files.close(kDatabase);
  files.close(kInventory);
  console.screen().setColour(15, 0);
  console.screen().printAt(kStatusRow, 4, "Searching for ROMSETS, please wait...", LineEnd::stay);

  files.openForReading(kDatabase, "dirlist2.txt");
  files.openForReading(kInventory, "havelist.txt");
  files.openForWriting(kNameList, "namelist.txt");
  files.openForWriting(kNotFound, "notfound.txt");
  const long matchCount = mergeDatabaseWithInventory(files, console, databaseLineCount);
  for (int channel = kDatabase; channel <= kNotFound; ++channel) files.close(channel);

  // Matches beyond the table's size stay in namelist.txt and romshave.txt
  // but are not loaded.
  games.gameCount = static_cast<int>(std::min<long>(matchCount, GameList::kMaxGames));
}

void loadGameList(GameList& games, TextFiles& files, Screen& screen, CommandInterpreter& interpreter) {
  files.close(1);
  files.close(2);
  screen.printAt(kStatusRow, 4, "Sorting the Game Name List, please wait...");
  interpreter.run(
      Command{.program = "sort", .arguments = {}, .input = "namelist.txt", .output = "romshave.txt"});
  readGameList(games, files);
}

void readGameList(GameList& games, TextFiles& files) {
  files.openForReading(1, "romshave.txt");
  int loaded = 0;
  while (loaded < games.gameCount && !files.atEnd(1)) {
    games.entries[static_cast<std::size_t>(++loaded)] = files.readLine(1);
  }
  games.gameCount = loaded;
  files.close(1);
}

}  // namespace quorvist
