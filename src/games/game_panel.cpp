#include "games/game_panel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "games/attract_start.h"
#include "program/cabinet_rules.h"
#include "program/list_view.h"
#include "program/panel_drawing.h"
#include "program/panel_keys.h"
#include "program/program.h"
#include "program/rom_set_lookup.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

// The marker romSetName holds while no game exists; the panel then takes
// no key but Esc.
constexpr const char* kNoGames = "NOCHANCE";

constexpr int kListWidth = 54;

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
  drawWindowRows(program.state.selectedGame, [&](int row, int entry) {
    screen.printAt(row, kListColumn, blanks(kListWidth));
    const std::string shown = shownPart(program.games.description(entry));
    const bool selected = row == kWindowTopRow;
    screen.setColour(selected ? 14 : 15, 0);
    screen.printAt(row, kListColumn, (selected ? "[ " : "  ") + shown);
    screen.printAt(row, kSelectionCloseColumn, selected ? "]" : " ");
  });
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
  drawScrollMarks(program.screen, program.state.selectedGame, program.games.gameCount,
                  MarksOrder::framesFirst);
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
  state.selectedGame = boundedEntry(state.selectedGame, program.games.gameCount, BoundsOrder::lowerThenUpper);
  if (state.selectedGame != state.drawnSelection) drawList(program);
}

void showRomSetName(Program& program) {
  program.state.showRomSetName = 1;
  lookUpRomSetName(program);
}

std::optional<Step> move(Program& program, const std::string& key) {
  int& selected = program.state.selectedGame;
  selected = movedEntry(selected, keys::scanCode(key), program.games.gameCount);
  moveCheck(program);
  return std::nullopt;
}

std::optional<Step> pickRandomGame(Program& program, const std::string&) {
  program.state.selectedGame = randomEntry(program.random.randomUnit(), program.games.gameCount);
  moveCheck(program);
  return std::nullopt;
}

std::optional<Step> showName(Program& program, const std::string&) {
  showRomSetName(program);
  moveCheck(program);
  return std::nullopt;
}

template <Step next>
std::optional<Step> showNameThen(Program& program, const std::string&) {
  showRomSetName(program);
  return next;
}

std::optional<Step> toOptions(Program& program, const std::string&) {
  program.state.savedSelection = program.state.selectedGame;
  return Step::enterOptionPanel;
}

// Type-ahead over the descriptions; the list is drawn after it whether
// the selection moved or not.
std::optional<Step> search(Program& program, const std::string& key) {
  const GameList& games = program.games;
  typeAhead(
      program.state, program.state.selectedGame, games.gameCount,
      [&](int i) -> std::string_view { return games.description(i); }, key[0]);
  drawList(program);
  return std::nullopt;
}

// The F12 line shows only where the viewer was found.
std::string viewerHelp(const Program& program, std::string_view help) {
  return program.state.viewerPresent == 1 ? std::string(help) : blanks(kHelpWidth);
}

// The keys in the order of the help block. An ordinary key that no row
// names draws the list; an extended one only bounds the selection.
constexpr std::array<KeyRow, 11> kKeys{{
    {ordinaryKey(keys::kTab), toOptions, " TAB- go to OPTIONS"},
    {ordinaryKey(keys::kEnter), launchFromPanel, " ENTER- EXECUTE NOW"},
    {extendedKey(keys::kF1), showNameThen<Step::resetGameConfig>, " F1- Reset CFG file"},
    {extendedKey(keys::kF2), showNameThen<Step::resetGameHighScores>, " F2- Reset HI  file"},
    {extendedKey(keys::kF5), showName, " F5- View DIRECTORY"},
    {extendedKey(keys::kF8), pickRandomGame, " F8- Randomize game"},
    {extendedKey(keys::kF12), goTo<Step::viewSnapshot>, " F12- View PNG file", viewerHelp},
    {ordinaryKey(keys::kEsc), goTo<Step::exitProgram>, " ESC- QUIT QUORVIST"},
    {listMoveKey(), move},
    {letterOrDigit(), search},
    {ordinaryKey(keys::kSpace), search, {}, nullptr, offCabinet},
}};

std::optional<Step> unnamedKey(Program& program, const std::string& key) {
  if (keys::isExtended(key)) {
    moveCheck(program);
  } else {
    drawList(program);
  }
  return std::nullopt;
}

Step keyLoop(Program& program) {
  ProgramState& state = program.state;
  const std::string esc(1, keys::kEsc);
  for (;;) {
    if (pollPanelKey(program).empty()) {
      if (attractRunDue(program)) return startAttractRun(program);
      flickerBrackets(program.screen);
      program.bottomRow.draw(program.screen);
      continue;
    }
    // A hint stands until the next key.
    program.bottomRow.clear(BottomRowSlot::hint);
    if (state.romSetName == kNoGames && state.lastKey != esc) continue;
    const KeyRow* row = findKeyRow(kKeys, program, state.lastKey);
    const std::optional<Step> next =
        row ? row->effect(program, state.lastKey) : unnamedKey(program, state.lastKey);
    if (next) return *next;
  }
}

}  // namespace

Step enterGamePanel(Program& program) {
  program.state.enterGamesFirst = 0;
  program.state.keptOption = program.state.currentOption;
  return Step::drawGamePanel;
}

Step drawGamePanel(Program& program) {
  program.screen.printAt(kStatusRow, 4, blanks(75));
  program.state.selectedGame = program.state.savedSelection;
  drawHelpBlock(program, " = GAME SELECTION =", kKeys);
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
