#include "games/game_matching.h"

#include <algorithm>
#include <climits>
#include <functional>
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
long mergeDatabaseWithInventory(TextFiles& files, Console& console, long databaseLineCount,
                                MatchedSets& matched) {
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
      matched.add(*description, *name);
    } else {
      files.writeLine(kNotFound, line);
    }
  }
  return matchCount;
}

}  // namespace

void MatchedSets::add(std::string_view description, std::string_view shortName) {
  Set set{std::hash<std::string_view>{}(description), {}};
  if (shortName.size() > set.name.size()) return;
  shortName.copy(set.name.data(), shortName.size());
  sets_.push_back(set);
}

void MatchedSets::finish() {
  std::stable_sort(sets_.begin(), sets_.end(), [](const Set& a, const Set& b) { return a.hash < b.hash; });
  sets_.shrink_to_fit();
}

std::string MatchedSets::shortNameOf(std::string_view description) const {
  const std::size_t hash = std::hash<std::string_view>{}(description);
  const auto set = std::lower_bound(sets_.begin(), sets_.end(), hash,
                                    [](const Set& s, std::size_t wanted) { return s.hash < wanted; });
  if (set == sets_.end() || set->hash != hash) return {};
  const auto end = std::find(set->name.begin(), set->name.end(), '\0');
  return std::string(set->name.begin(), end);
}

int progressPercent(long linesRead, long databaseLineCount) {
  const float share = static_cast<float>(linesRead) / static_cast<float>(databaseLineCount);
  const float percent = share * 100.0f;
  return static_cast<int>(integerPart(percent));
}

MatchedSets matchSupportedGames(GameList& games, TextFiles& files, Console& console, long databaseLineCount,
                                long tableSize) {
  files.close(kDatabase);
  files.close(kInventory);
  console.screen().setColour(15, 0);
  console.screen().printAt(kStatusRow, 4, "Searching for ROMSETS, please wait...", LineEnd::stay);

  files.openForReading(kDatabase, "dirlist2.txt");
  files.openForReading(kInventory, "havelist.txt");
  files.openForWriting(kNameList, "namelist.txt");
  files.openForWriting(kNotFound, "notfound.txt");
  MatchedSets matched;
  const long matchCount = mergeDatabaseWithInventory(files, console, databaseLineCount, matched);
  matched.finish();
  for (int channel = kDatabase; channel <= kNotFound; ++channel) files.close(channel);

  // Matches beyond the table's size stay in namelist.txt and romshave.txt
  // but are not loaded.
  games.gameCount = static_cast<int>(std::min({matchCount, tableSize, long{INT_MAX - 1}}));
  return matched;
}

void loadGameList(GameList& games, TextFiles& files, Screen& screen, CommandInterpreter& interpreter,
                  const MatchedSets& matched) {
  files.close(1);
  files.close(2);
  screen.printAt(kStatusRow, 4, "Sorting the Game Name List, please wait...");
  interpreter.run(
      Command{.program = "sort", .arguments = {}, .input = "namelist.txt", .output = "romshave.txt"});
  readGameList(games, files, matched);
}

void readGameList(GameList& games, TextFiles& files, const MatchedSets& matched) {
  files.openForReading(1, "romshave.txt");
  if (games.entries.size() <= static_cast<std::size_t>(games.gameCount))
    games.entries.resize(static_cast<std::size_t>(games.gameCount) + 1);
  int loaded = 0;
  while (loaded < games.gameCount && !files.atEnd(1)) {
    GameEntry& entry = games.entries[static_cast<std::size_t>(++loaded)];
    entry.description = files.readLine(1);
    entry.shortName = matched.shortNameOf(entry.description);
  }
  games.gameCount = loaded;
  files.close(1);
}

}  // namespace quorvist
