// A game database and a ROM directory of any names: the inventory lists
// each set once, and the merge and the game list stay in their bounds and
// take only descriptions from the database. The input is the database,
// then a NUL byte, then one ROM set name a line. Everything runs in memory:
// the directory's listing and the sorts are made here as DIR and SORT make
// them, so that no disk slows the search.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/file_store.h"
#include "console/headless_console.h"
#include "console/text_files.h"
#include "console/text_ops.h"
#include "games/game_matching.h"
#include "games/rom_inventory.h"
#include "outside/line_sort.h"
#include "outside/text_lines.h"
#include "program/game_list.h"

namespace {

constexpr std::size_t kMostSets = 32;

bool fileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.size() < 64 &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The lines of the text in SORT's order, each ended by CR LF.
std::string sortedText(std::string_view text) {
  const quorvist::SortedLines sorted(text);
  std::vector<std::string_view> lines;
  for (std::size_t i = 0; i < sorted.lineCount(); ++i) lines.push_back(sorted.line(i));
  return quorvist::joinLines(lines);
}

// What the inventory's listings of a ROM directory with these names hold,
// sorted: an empty line, then every archive (a name of odd length, given
// ".zip") and every directory (a name of even length).
std::string sortedListing(std::string_view names) {
  std::vector<std::string_view> kept;
  for (std::string_view name : quorvist::splitLines(names)) {
    if (fileName(name) && kept.size() < kMostSets) kept.push_back(name);
  }
  std::string listing = "\r\n";
  for (std::string_view name : kept) {
    listing += std::string(name) + (name.size() % 2 == 0 ? "" : ".zip") + "\r\n";
  }
  return sortedText(listing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view database = input.substr(0, split);
  quorvist::MemoryFileStore store;
  store.put("dirlist2.txt", std::string(database));
  store.put("havelst1.txt", sortedListing(split == std::string_view::npos ? "" : input.substr(split + 1)));

  // The console and the game table are large and kept from run to run:
  // only the games a run loads are looked at.
  static quorvist::HeadlessConsole console;
  static quorvist::GameList games;
  quorvist::TextFiles files(store);
  quorvist::writeRomSetInventory(files, size % 2 == 1);
  files.closeAll();
  const auto names = quorvist::splitLines(*store.content("havelist.txt"));
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) abort();

  const long lines = quorvist::countDatabaseLines(files);
  const quorvist::MatchedSets matched = quorvist::matchSupportedGames(games, files, console, lines);
  files.closeAll();
  store.put("romshave.txt", sortedText(*store.content("namelist.txt")));
  quorvist::readGameList(games, files, matched);
  if (games.gameCount < 0 || games.gameCount > quorvist::GameList::kMaxGames) abort();
  const std::string upperDatabase = quorvist::upper(database);
  for (int i = 1; i <= games.gameCount; ++i) {
    if (upperDatabase.find(quorvist::upper(games.description(i))) == std::string::npos) abort();
  }
  return 0;
}
