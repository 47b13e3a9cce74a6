#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "program/program.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {

/// A program in a scratch directory with the stand-in emulator, a game
/// database of three games and Pac-Man selected; options, catalogue rows
/// and patch archives are added per test.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    installStandinMame({"Name:     Description:", "galaxian  \"Galaxian (Namco set 1)\"",
                        "mspacman  \"Ms. Pac-Man\"", "pacman    \"Pac-Man (Midway)\""});
    writeLines("dirlist2.txt", {"Name:     Description:", "galaxian  \"Galaxian (Namco set 1)\"",
                                "mspacman  \"Ms. Pac-Man\"", "pacman    \"Pac-Man (Midway)\""});
    GameList& games = program.games;
    games.entries[1].description = "Galaxian (Namco set 1)";
    games.entries[2].description = "Ms. Pac-Man";
    games.entries[3].description = "Pac-Man (Midway)";
    games.gameCount = 3;
    program.state.selectedGame = 3;
  }

  /// Appends an option and returns its number.
  int addOption(const std::string& switchText, int kind, bool ticked) {
    OptionTable& table = program.options;
    const int i = ++table.optionCount;
    table.options[i] = Option{switchText, static_cast<std::int16_t>(kind), ticked ? "X" : " "};
    return i;
  }

  /// Appends a value entry owned by option `owner`.
  void addValue(int owner, int value) {
    OptionTable& table = program.options;
    table.valueEntries[++table.valueEntryCount] =
        ValueEntry{static_cast<std::int16_t>(owner), static_cast<std::int16_t>(value)};
  }

  /// Appends a catalogue row: the game name, then its archive cells.
  void addCatalogueRow(const std::string& game, const std::vector<std::string>& archives) {
    PatchCatalogue& catalogue = program.patches;
    auto& row = catalogue.cells[++catalogue.patchGameCount];
    row[0] = game;
    for (std::size_t k = 0; k < archives.size(); ++k) row[k + 1] = archives[k];
  }

  std::string screen() const { return program.screen.dump(); }
  std::string row(int r) const { return dumpRow(screen(), r); }
  /// The screen's rows from `first` on, as many as `expected` has lines,
  /// in the form of `rowsOf`.
  std::string rowsLike(int first, const std::string& expected) const;

  ScratchDirectory scratch;
  ProgramHarness harness;
  HeadlessConsole& console = harness.console;
  Program& program = harness.program;
};

/// Names a parameterised test after its case's `name`.
inline constexpr auto kCaseName = [](const auto& testCase) { return testCase.param.name; };

/// Writes a ZIP archive holding the files (name -> content).
inline void writeZip(const std::filesystem::path& path, const std::map<std::string, std::string>& files) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
  for (const auto& [name, content] : files) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      throw std::runtime_error("cannot add " + name);
    }
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

/// The texts of the rows from `first` to `last`, right blanks removed,
/// joined by '\n'.
inline std::string rowsOf(const std::string& dump, int first, int last) {
  std::string rows;
  for (int r = first; r <= last; ++r) {
    std::string line = dumpRow(dump, r);
    line.erase(line.find_last_not_of(' ') + 1);
    rows += line + (r < last ? "\n" : "");
  }
  return rows;
}

inline std::string LaunchTest::rowsLike(int first, const std::string& expected) const {
  const auto lines = static_cast<int>(std::count(expected.begin(), expected.end(), '\n')) + 1;
  return rowsOf(screen(), first, first + lines - 1);
}

}  // namespace quorvist::testing
