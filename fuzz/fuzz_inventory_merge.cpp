// A game database and a ROM directory of any names: the inventory lists
// each set once, and the merge and the game list stay in their bounds and
// take only descriptions from the database. The input is the database,
// then a NUL byte, then one ROM set name a line.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "console/headless_console.h"
#include "console/text_ops.h"
#include "fuzz_directory.h"
#include "games/game_matching.h"
#include "games/rom_inventory.h"
#include "outside/text_lines.h"
#include "program/program.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMostSets = 32;

bool fileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.size() < 64 &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

void makeRomDirectory(std::string_view names) {
  std::error_code error;
  fs::remove_all("roms", error);
  fs::create_directory("roms", error);
  std::size_t made = 0;
  for (std::string_view name : quorvist::splitLines(names)) {
    if (!fileName(name) || ++made > kMostSets) continue;
    if (name.size() % 2 == 0) {
      fs::create_directory(fs::path("roms") / std::string(name), error);
    } else {
      quorvist::fuzzing::writeInput("roms/" + std::string(name), nullptr, 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::fuzzing::scratchDirectory();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view database = input.substr(0, split);
  makeRomDirectory(split == std::string_view::npos ? "" : input.substr(split + 1));
  quorvist::fuzzing::writeInput("dirlist2.txt", data, database.size());

  quorvist::HeadlessConsole console;
  quorvist::Program program(console);
  program.romPaths.paths[1] = "ROMS";
  program.romPaths.romPathCount = 1;
  quorvist::buildRomSetInventory(program);
  program.files.closeAll();
  const auto inventory = quorvist::readDosText("havelist.txt").value_or("");
  const auto names = quorvist::splitLines(inventory);
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) abort();

  const long lines = quorvist::countDatabaseLines(program);
  quorvist::matchSupportedGames(program.games, program.files, console, lines);
  quorvist::loadGameList(program.games, program.files, console.screen(), program.interpreter);
  if (program.games.gameCount < 0 || program.games.gameCount > quorvist::GameList::kMaxGames) abort();
  const std::string upperDatabase = quorvist::upper(database);
  for (int i = 1; i <= program.games.gameCount; ++i) {
    if (upperDatabase.find(quorvist::upper(program.games.entry(i))) == std::string::npos) abort();
  }
  return 0;
}
