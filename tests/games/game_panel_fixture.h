#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/text_ops.h"
#include "games/game_panel.h"
#include "support/program_harness.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {

/// A game panel on the headless console with a game list filled by the
/// test, driven from `drawGamePanel` until its key script ends.
class GamePanelFixture : public ::testing::Test {
 protected:
  void setGames(const std::vector<std::string>& entries) {
    GameList& games = harness.program.games;
    games.gameCount = 0;
    for (const auto& entry : entries)
      games.entries[static_cast<std::size_t>(++games.gameCount)].description = entry;
  }
  /// Entries "Game 1" to "Game <count>".
  void setNumberedGames(int count) {
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) entries.push_back("Game " + std::to_string(i));
    setGames(entries);
  }

  /// A dirlist2.txt giving entry i (as the numbered games name it) the
  /// short name game<i>.
  void writeNumberedDatabase(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
      const std::string name = "game" + std::to_string(i);
      lines.push_back(name + blanks(10 - static_cast<long>(name.size())) + "\"Game " + std::to_string(i) +
                      "\"");
    }
    writeLines("dirlist2.txt", lines);
  }

  /// Draws the panel selecting `selection`, feeds the keys and returns the
  /// step the panel handed over to, or nothing when it was still taking keys
  /// when the script ended.
  std::optional<Step> run(const std::vector<std::string>& keys, int selection = 1) {
    harness.program.state.savedSelection = selection;
    harness.console.pushKeys(keys);
    harness.console.setIdleLimit(3);
    try {
      return runPanel(Step::drawGamePanel, harness.program);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  /// The CP437 text of columns first to last of a row, as it stands now or
  /// in a dump.
  std::string cells(int row, int first, int last) const {
    return harness.program.screen.rowText(row).substr(static_cast<std::size_t>(first - 1),
                                                      static_cast<std::size_t>(last - first + 1));
  }
  /// Row text of the screen as it stood when the index-th key was taken.
  std::string rowAtKey(int index, int row) const {
    return dumpRow(harness.console.screensAtKeys().at(static_cast<std::size_t>(index)), row);
  }

  static std::string key(int scanCode) { return keys::extended(scanCode); }

  ScratchDirectory scratch;
  ProgramHarness harness;
};

}  // namespace quorvist::testing
