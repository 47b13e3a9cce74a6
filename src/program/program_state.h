#pragma once

#include <optional>
#include <string>

namespace quorvist {

/// The program-wide variables through which the steps pass control and
/// data. Every number starts at 0 and every text empty.
struct ProgramState {
  int returnFlag = 0;       ///< 1 from a return to the start until the game panel is entered again
  int enterGamesFirst = 0;  ///< 1 during the first start until the game panel is entered
  int gameListBuilt = 0;    ///< inventory, matching and GameList done
  int pausePromptOn = 0;    ///< the after-game pause happens only when exactly 1
  int viewerPresent = 0;    ///< pictview.exe found at start-up
  std::string mameVersion;
  std::string exitMessage;
  std::string romSetName;  ///< short name of the selected game, or "NOCHANCE"
  int showRomSetName = 0;
  int patchInstalled = 0;
  bool mameFailed = false;  ///< the last game or display run ended non-zero or by a signal
  int selectedGame = 0;
  int savedSelection = 0;
  int drawnSelection = 0;
  int currentOption = 0;
  int keptOption = 0;
  int drawnOption = 0;
  std::string searchText;
  int searchLength = 0;
  std::string lastKey;
  /// On a cabinet: when the panels last took a key (clockSeconds; 0 before
  /// the first poll), and whether the game running is an attract run.
  double lastKeySeconds = 0;
  bool attractRun = false;
  /// The lines of the game database dirlist2.txt, as its sort wrote them;
  /// nothing when not known, and then the file is counted.
  std::optional<long> databaseLineCount;
  /// A per-game file in another letter case than today's MAME reads has
  /// been reported (once a run).
  bool caseVariantReported = false;
};

}  // namespace quorvist
