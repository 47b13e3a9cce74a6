#include "games/game_panel.h"

#include <array>
#include <optional>
#include <string>

#include "console/keys.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "games/attract_start.h"
#include "games/game_matching.h"
#include "games/game_selection.h"
#include "games/rom_inventory.h"
#include "program/cabinet_rules.h"
#include "program/panel_drawing.h"
#include "program/program.h"
#include "program/rom_set_lookup.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

// The marker romSetName holds while no game exists; the panel then takes
// no key but Esc.
constexpr const char* kNoGames = "NOCHANCE";

constexpr int kListWidth = 54;

constexpr std::array<const char*, 10> kHelp = {
    " = GAME SELECTION =", "                   ", " TAB- go to OPTIONS", " ENTER- EXECUTE NOW",
    " F1- Reset CFG file", " F2- Reset HI  file", " F5- View DIRECTORY", " F8- Randomize game",
    " F12- View PNG file", " ESC- QUIT QUORVIST"};
constexpr std::size_t kViewerHelpLine = 8;

void drawHelpBlock(Program& program) {
  Screen& screen = program.screen;
  screen.setColour(15, 0);
  for (std::size_t line = 0; line < kHelp.size(); ++line) {
    const bool hidden = line == kViewerHelpLine && program.state.viewerPresent != 1;
    screen.printAt(kWindowTopRow + static_cast<int>(line), kHelpColumn,
                   hidden ? blanks(kHelpWidth) : kHelp[line]);
  }
}

void drawStatusLabels(Program& program) {
  Screen& screen = program.screen;
  screen.printAt(kStatusRow, 4, "Selected");
  screen.printAt(kStatusRow, 17, "/", LineEnd::stay);
  screen.setColour(5, 0);
  screen.print(rightPart(numberText(program.games.gameCount), 4));
  screen.setColour(15, 0);
  screen.printAt(kStatusRow, 23, "Entries");
  screen.printAt(kStatusRow, 58, "Current DIR=   ");
}

void drawEmptyList(Program& program) {
  Screen& screen = program.screen;
  for (int row = kWindowTopRow; row <= kWindowBottomRow; ++row)
    screen.printAt(row, kListColumn, blanks(kListWidth));
  screen.setColour(15, 0);
  screen.printAt(kWindowTopRow, 4, "NO SUPPORTED ROMSETS HAVE BEEN FOUND");
  screen.printAt(kWindowTopRow + 1, 4, "You might want to hit ESC to exit...");
  program.state.romSetName = kNoGames;
}

// What a list row shows of an entry: at most 53 characters, at most 50 when
// it begins with a blank (column 57 then covers the 53rd).
std::string shownPart(const std::string& entry) {
  std::string shown = leftPart(entry, 53);
  if (!shown.empty() && shown.front() == ' ') shown = leftPart(shown, 50);
  return shown;
}

void drawListRows(Program& program) {
  Screen& screen = program.screen;
  for (int row = kWindowTopRow; row <= kWindowBottomRow; ++row) {
    screen.printAt(row, kListColumn, blanks(kListWidth));
    const std::string shown =
        shownPart(program.games.entry(program.state.selectedGame + row - kWindowTopRow));
    const bool selected = row == kWindowTopRow;
    screen.setColour(selected ? 14 : 15, 0);
    screen.printAt(row, kListColumn, (selected ? "[ " : "  ") + shown);
    screen.printAt(row, kSelectionCloseColumn, selected ? "]" : " ");
  }
}

void drawSelectionNumber(Program& program) {
  Screen& screen = program.screen;
  const int selected = program.state.selectedGame;
  screen.printAt(kStatusRow, 12, blanks(3));
  screen.printAt(kStatusRow, kRomSetNameColumn, blanks(8));
  screen.setColour(5, 0);
  const int column = selected < 10 ? 15 : selected < 100 ? 14 : selected < 1000 ? 13 : 12;
  screen.printAt(kStatusRow, column, numberText(selected), LineEnd::stay);
}

void drawList(Program& program) {
  if (program.games.gameCount == 0) {
    drawEmptyList(program);
    return;
  }
  drawListRows(program);
  drawSelectionNumber(program);
  drawScrollMarks(program.screen, program.state.selectedGame, program.games.gameCount, true);
  program.state.drawnSelection = program.state.selectedGame;
}

// The brackets of the top row flicker while the panel waits for a key.
void flickerBrackets(Screen& screen) {
  screen.setColour(14, 0);
  screen.printAt(kWindowTopRow, kListColumn, "]");
  screen.printAt(kWindowTopRow, kSelectionCloseColumn, "[");
  screen.printAt(kWindowTopRow, kListColumn, "[");
  screen.printAt(kWindowTopRow, kSelectionCloseColumn, "]");
}

// Bounds the selection and draws the list only when it really moved.
void moveCheck(Program& program) {
  ProgramState& state = program.state;
  state.selectedGame = clampedSelection(state.selectedGame, program.games.gameCount);
  if (state.selectedGame != state.drawnSelection) drawList(program);
}

void showRomSetName(Program& program) {
  program.state.showRomSetName = 1;
  lookUpRomSetName(program);
}

// An extended key: the step that takes over, or nothing when the panel goes on.
std::optional<Step> extendedKey(Program& program, int scanCode) {
  int& selected = program.state.selectedGame;
  switch (scanCode) {
    case keys::kDown:
      selected += 1;
      break;
    case keys::kUp:
      selected -= 1;
      break;
    case keys::kPgUp:
      selected -= kPageSize;
      break;
    case keys::kPgDn:
      selected += kPageSize;
      break;
    case keys::kHome:
      selected = 1;
      break;
    case keys::kEnd:
      selected = program.games.gameCount;
      break;
    case keys::kF8:
      selected = randomPick(program.random.randomUnit(), program.games.gameCount);
      break;
    case keys::kF5:
      showRomSetName(program);
      break;
    case keys::kF1:
      showRomSetName(program);
      return Step::resetGameConfig;
    case keys::kF2:
      showRomSetName(program);
      return Step::resetGameHighScores;
    case keys::kF12:
      return Step::viewSnapshot;
    default:
      break;
  }
  moveCheck(program);
  return std::nullopt;
}

bool startsTypeAhead(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == keys::kSpace;
}

// An ordinary key: the step that takes over, or nothing when the panel goes on.
std::optional<Step> ordinaryKey(Program& program, const std::string& key) {
  const char c = key.size() == 1 ? key[0] : '\0';
  if (c == keys::kEnter) {
    resetScreen(program);
    return Step::launchGame;
  }
  if (c == keys::kTab) {
    program.state.savedSelection = program.state.selectedGame;
    program.screen.setColour(15, 0);
    drawOptionHelp(program);
    return Step::optionPanel;
  }
  if (startsTypeAhead(c) && startsTypeAheadHere(program, c)) typeAhead(program.state, program.games, c);
  drawList(program);
  return std::nullopt;
}

Step keyLoop(Program& program) {
  ProgramState& state = program.state;
  for (;;) {
    if (pollPanelKey(program).empty()) {
      if (attractRunDue(program)) return startAttractRun(program);
      flickerBrackets(program.screen);
      continue;
    }
    if (state.lastKey == std::string(1, keys::kEsc)) return Step::exitProgram;
    if (state.romSetName == kNoGames) continue;
    const std::optional<Step> next = keys::isExtended(state.lastKey)
                                         ? extendedKey(program, keys::scanCode(state.lastKey))
                                         : ordinaryKey(program, state.lastKey);
    if (next) return *next;
  }
}

}  // namespace

Step enterGamePanel(Program& program) {
  program.state.enterGamesFirst = 0;
  program.state.keptOption = program.state.currentOption;
  if (program.state.gameListBuilt != 1) {
    program.screen.moveCursor(2, 19);
    const std::optional<long> sorted = program.state.databaseLineCount;
    const long databaseLineCount = sorted ? *sorted : countDatabaseLines(program);
    buildRomSetInventory(program);
    matchSupportedGames(program.games, program.files, program.console, databaseLineCount);
    program.state.gameListBuilt = 1;
    loadGameList(program.games, program.files, program.screen, program.interpreter);
  }
  return Step::drawGamePanel;
}

Step drawGamePanel(Program& program) {
  program.screen.printAt(kStatusRow, 4, blanks(75));
  program.state.selectedGame = program.state.savedSelection;
  drawHelpBlock(program);
  drawStatusLabels(program);
  program.state.searchText.clear();
  program.state.searchLength = 0;
  return Step::drawGameList;
}

Step drawGameList(Program& program) {
  drawList(program);
  return keyLoop(program);
}

}  // namespace quorvist
