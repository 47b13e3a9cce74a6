#include "games/game_panel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "games/game_scope.h"
#include "program/list_view.h"
#include "program/machine_info.h"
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

// The count in the status row's four columns: exact up to 9999, beyond in
// thousands ("45k"); the info page gives the exact count.
std::string countText(int count) {
  if (count < 10000) return rightPart(numberText(count), 4);
  return rightPart("  " + std::to_string(count / 1000) + "k", 4);
}

void drawStatusLabels(Program& program) {
  Screen& screen = program.screen;
  screen.printAt(kStatusRow, 4, "Selected");
  screen.printAt(kStatusRow, 17, "/", LineEnd::stay);
  screen.setColour(5, 0);
  screen.print(countText(program.games.gameCount));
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

// A parent with its clones folded under it ends its row with " +3", with
// them shown below it " -3".
std::string foldMark(const GameEntry& entry) {
  if (entry.clones == 0) return {};
  return (entry.unfolded ? " -" : " +") + std::to_string(entry.clones);
}

void drawListRows(Program& program) {
  Screen& screen = program.screen;
  drawWindowRows(program.state.selectedGame, [&](int row, int entry) {
    screen.printAt(row, kListColumn, blanks(kListWidth));
    const GameEntry& game = program.games.entry(entry);
    const std::string mark = foldMark(game);
    std::string shown = shownPart(game.description);
    const long markColumn = kSelectionCloseColumn - static_cast<long>(mark.size());
    if (!mark.empty()) shown = leftPart(shown, markColumn - kListColumn - 2);
    const bool selected = row == kWindowTopRow;
    screen.setColour(selected ? 14 : 15, 0);
    screen.printAt(row, kListColumn, (selected ? "[ " : "  ") + shown);
    if (!mark.empty()) screen.printAt(row, static_cast<int>(markColumn), mark);
    screen.printAt(row, kSelectionCloseColumn, selected ? "]" : " ");
  });
}

void drawSelectionNumber(Program& program) {
  Screen& screen = program.screen;
  const int selected = program.state.selectedGame;
  screen.printAt(kStatusRow, 12, blanks(3));
  screen.printAt(kStatusRow, kRomSetNameColumn, blanks(8));
  screen.setColour(5, 0);
  if (selected >= 10000) {
    // Five digits fill the number's columns without its leading blank.
    screen.printAt(kStatusRow, 12, trimmedNumberText(selected), LineEnd::stay);
    return;
  }
  const int column = selected < 10 ? 15 : selected < 100 ? 14 : selected < 1000 ? 13 : 12;
  screen.printAt(kStatusRow, column, numberText(selected), LineEnd::stay);
}

// Row 24 tells what MAME knows of the selected game, once facts apply.
void showInfoLine(Program& program) {
  const std::optional<MachineFacts> facts = selectedFacts(program);
  program.bottomRow.set(BottomRowSlot::info, facts ? infoLine(*facts, kBottomRowWidth) : std::string());
  program.bottomRow.draw(program.screen);
}

void drawList(Program& program) {
  if (program.games.gameCount == 0) {
    drawEmptyList(program);
    return;
  }
  // A scope may show games again after it showed none.
  if (program.state.romSetName == kNoGames) program.state.romSetName.clear();
  drawListRows(program);
  drawSelectionNumber(program);
  drawScrollMarks(program.screen, program.state.selectedGame, program.games.gameCount,
                  MarksOrder::framesFirst);
  program.state.drawnSelection = program.state.selectedGame;
  showInfoLine(program);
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

// The rows below the help block that the scope's lines use.
constexpr int kFirstScopeRow = 19;
constexpr int kLastScopeRow = 21;

std::optional<Step> toOptions(Program& program, const std::string&) {
  program.state.savedSelection = program.state.selectedGame;
  if (scopeActive(program)) {
    // The option panel's help block does not reach these rows, nor row 24.
    program.screen.setColour(15, 0);
    for (int row = kFirstScopeRow; row <= kLastScopeRow; ++row)
      program.screen.printAt(row, kHelpColumn, blanks(kHelpWidth));
    program.bottomRow.clear(BottomRowSlot::info);
    program.bottomRow.draw(program.screen);
  }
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

std::optional<Step> unnamedKey(Program& program, const std::string& key) {
  if (keys::isExtended(key)) {
    moveCheck(program);
  } else {
    drawList(program);
  }
  return std::nullopt;
}

// The scope's keys act once facts apply; before, they are keys without a
// function of their own.
template <std::optional<Step> (*effect)(Program&)>
std::optional<Step> withFacts(Program& program, const std::string& key) {
  return scopeActive(program) ? effect(program) : unnamedKey(program, key);
}

std::optional<Step> cycleScope(Program& program) {
  ScopeChoice choice = program.scoped.choice;
  choice.scope = nextScope(choice.scope);
  changeScope(program, choice);
  return Step::drawGamePanel;
}

std::optional<Step> toggleWorking(Program& program) {
  ScopeChoice choice = program.scoped.choice;
  choice.workingOnly = !choice.workingOnly;
  changeScope(program, choice);
  return Step::drawGamePanel;
}

template <bool unfold>
std::optional<Step> fold(Program& program) {
  if (foldSelected(program, unfold)) return Step::drawGamePanel;
  return std::nullopt;
}

std::optional<Step> showInfo(Program& program) {
  if (program.games.gameCount == 0) return std::nullopt;
  program.state.savedSelection = program.state.selectedGame;
  return Step::showGameInfo;
}

// The scope's help lines show only once facts apply.
std::string factsHelp(const Program& program, std::string_view help) {
  return scopeActive(program) ? std::string(help) : std::string();
}

std::string scopeHelp(const Program& program, std::string_view help) {
  if (!scopeActive(program)) return {};
  std::string line = std::string(help.substr(0, 11)) + std::string(scopeName(program.scoped.choice.scope));
  return line + blanks(kHelpWidth - static_cast<long>(line.size()));
}

std::string workingHelp(const Program& program, std::string_view help) {
  if (!scopeActive(program)) return {};
  return std::string(help.substr(0, 15)) + (program.scoped.choice.workingOnly ? "on  " : "off ");
}

// The F12 line shows only where the viewer was found.
std::string viewerHelp(const Program& program, std::string_view help) {
  return program.state.viewerPresent == 1 ? std::string(help) : blanks(kHelpWidth);
}

// The keys in the order of the help block. An ordinary key that no row
// names draws the list; an extended one only bounds the selection.
constexpr std::array<KeyRow, 17> kKeys{{
    {ordinaryKey(keys::kTab), toOptions, " TAB- go to OPTIONS"},
    {ordinaryKey(keys::kEnter), launchFromPanel, " ENTER- EXECUTE NOW"},
    {extendedKey(keys::kF1), showNameThen<Step::resetGameConfig>, " F1- Reset CFG file"},
    {extendedKey(keys::kF2), showNameThen<Step::resetGameHighScores>, " F2- Reset HI  file"},
    {extendedKey(keys::kF5), showName, " F5- View DIRECTORY"},
    {extendedKey(keys::kF8), pickRandomGame, " F8- Randomize game"},
    {extendedKey(keys::kF12), goTo<Step::viewSnapshot>, " F12- View PNG file", viewerHelp},
    {ordinaryKey(keys::kEsc), goTo<Step::exitProgram>, " ESC- QUIT QUORVIST"},
    {extendedKey(keys::kF6), withFacts<cycleScope>, " F6- Scope ALL     ", scopeHelp, kFirstScopeRow},
    {extendedKey(keys::kF7), withFacts<toggleWorking>, " F7- Working   off ", workingHelp,
     kFirstScopeRow + 1},
    {extendedKey(keys::kF9), withFacts<showInfo>, " F9/?- Game INFO   ", factsHelp, kLastScopeRow},
    {ordinaryKey('?'), withFacts<showInfo>},
    {extendedKey(keys::kRight), withFacts<fold<true>>},
    {extendedKey(keys::kLeft), withFacts<fold<false>>},
    {listMoveKey(), move},
    {letterOrDigit(), search},
    {ordinaryKey(keys::kSpace), search},
}};

// A scope or WORKING that leaves no game shown can still be changed back.
bool changesScope(const Program& program, const std::string& key) {
  return scopeActive(program) && (key == keys::extended(keys::kF6) || key == keys::extended(keys::kF7));
}

Step keyLoop(Program& program) {
  ProgramState& state = program.state;
  const std::string esc(1, keys::kEsc);
  for (;;) {
    if (pollPanelKey(program).empty()) {
      flickerBrackets(program.screen);
      continue;
    }
    if (state.romSetName == kNoGames && state.lastKey != esc && !changesScope(program, state.lastKey))
      continue;
    const KeyRow* row = findKeyRow(kKeys, state.lastKey);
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
  applyMachineFacts(program);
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
