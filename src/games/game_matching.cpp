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
// nothing else touches the screen during the merge. The percentage never
// falls as lines are read, so the line where it next changes is found
// once for each value shown.
class ProgressDisplay {
 public:
  ProgressDisplay(Console& console, long databaseLineCount)
      : console_(console), databaseLineCount_(databaseLineCount) {}

  void show(long linesRead) {
    if (linesRead < nextChange_) return;
    const int percent = progressPercent(linesRead, databaseLineCount_);
    nextChange_ = firstLineBeyond(percent, linesRead);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    console_.screen().printAt(kStatusRow, kProgressColumn, numberText(percent) + " %");
    console_.refresh();
  }

 private:
  // The first line after `linesRead` whose percentage is above `percent`,
  // found from its estimate; the line after `linesRead` where no count of
  // lines gives steady steps.
  long firstLineBeyond(int percent, long linesRead) const {
    if (databaseLineCount_ <= 0 || percent < 0 || percent >= 100) return linesRead + 1;
    const double estimate =
        static_cast<double>(percent + 1) * static_cast<double>(databaseLineCount_) / 100.0;
    long line = std::max(linesRead + 1, static_cast<long>(estimate));
    while (line > linesRead + 1 && progressPercent(line - 1, databaseLineCount_) > percent) --line;
    while (progressPercent(line, databaseLineCount_) <= percent) ++line;
    return line;
  }

  Console& console_;
  long databaseLineCount_;
  int shownPercent_ = -1;
  long nextChange_ = 0;
};

// Runs the merge and returns the number of matches. Database lines are
// views into their file's buffer, compared and written without a copy;
// each is compared with the inventory's name once, and again only when
// that name was passed and the next one read.
long mergeDatabaseWithInventory(TextFiles& files, Console& console, long databaseLineCount,
                                MatchedSets& matched) {
  std::string have = kInventoryStart;
  ProgressDisplay progress(console, databaseLineCount);
  long linesRead = 0;
  long matchCount = 0;
  while (const std::optional<std::string_view> line = files.nextLineView(kDatabase)) {
    progress.show(++linesRead);
    if (isHeaderLine(*line)) continue;
    const std::optional<GameLineFields> game = gameLineFieldsOf(*line);
    if (!game) continue;
    int order = compareIgnoringCase(game->name, have);
    while (order > 0) {
      const std::optional<std::string_view> next = files.nextLineView(kInventory);
      if (!next) return matchCount;
      have = upper(*next);
      order = compareIgnoringCase(game->name, have);
    }
    if (order == 0) {
      ++matchCount;
      files.writeLine(kNameList, game->description);
      matched.add(game->description, game->name);
    } else {
      files.writeLine(kNotFound, *line);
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

std::string_view MatchedSets::shortNameOf(std::string_view description) const {
  const std::size_t hash = std::hash<std::string_view>{}(description);
  const auto set = std::lower_bound(sets_.begin(), sets_.end(), hash,
                                    [](const Set& s, std::size_t wanted) { return s.hash < wanted; });
  if (set == sets_.end() || set->hash != hash) return {};
  const auto end = std::find(set->name.begin(), set->name.end(), '\0');
  return {set->name.data(), static_cast<std::size_t>(end - set->name.begin())};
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
  while (loaded < games.gameCount) {
    const std::optional<std::string_view> line = files.nextLineView(1);
    if (!line) break;
    GameEntry& entry = games.entries[static_cast<std::size_t>(++loaded)];
    entry.description.assign(*line);
    entry.shortName.assign(matched.shortNameOf(entry.description));
  }
  games.gameCount = loaded;
  files.close(1);
}

}  // namespace quorvist
