/*
 * Marks the first start and builds the game list once per run. The build takes the inventory
 * first, matches it against the sorted database, then reports misnamed sets and hints before
 * loading the list. Later passes find gameListBuilt set and go straight to the game panel.
 */
#include "flow/start_up_route.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "flow/start_up_hints.h"
#include "games/game_matching.h"
#include "games/rom_inventory.h"
#include "mame/mame_bridge.h"
#include "program/program.h"

namespace quorvist {

void markFirstStart(ProgramState& state) {
  state.enterGamesFirst = 1;
  state.savedSelection = 1;
  state.selectedGame = 1;
}

Step buildGameList(Program& program) {
  if (program.state.gameListBuilt != 1) {
    program.screen.moveCursor(2, 19);
    // The test is for a count being present, not for its value: a known count of 0 is used as it
    // is, and the file is counted just when the sort gave none.
    const std::optional<long> sorted = program.state.databaseLineCount;
    const long databaseLineCount = sorted ? *sorted : countDatabaseLines(program.files);
    const std::vector<std::string> misnamed = buildRomSetInventory(program);
    // Today's MAME lists every present set; the DOS MAME's table keeps its size.
    const long tableSize = mameNeedsBridge(program.state.mameVersion) ? LONG_MAX : GameList::kMaxGames;
    const MatchedSets matched =
        matchSupportedGames(program.games, program.files, program.console, databaseLineCount, tableSize);
    noteMisnamedSets(misnamed);
    showStartUpHints(program, startUpHints(program, misnamed));
    program.state.gameListBuilt = 1;
    loadGameList(program.games, program.files, program.screen, program.interpreter, matched);
  }
  return Step::enterGamePanel;
}

}  // namespace quorvist
