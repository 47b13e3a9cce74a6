#include "games/game_panel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/number_text.h"
#include "console/text_ops.h"
#include "games/attract_start.h"
#include "games/game_catalogue.h"
#include "games/game_scope.h"
#include "mame/mame_bridge.h"
#include "program/cabinet_rules.h"
#include "program/list_view.h"
#include "program/machine_facts_source.h"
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
constexpr std::string_view kHeading = " = GAME SELECTION =";

// Column 4 of a list row (the description never reaches it) holds CP437's
// heart for a favourite.
constexpr char kFavouriteMark = 3;
constexpr int kFindLineRow = 16;
constexpr int kViewLineRow = 17;
constexpr int kFavouriteLineRow = 18;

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

bool isFavourite(const Program& program, int entry) {
  return catalogueOn(program) && program.favourites.contains(program.games.entry(entry).shortName);
}

// A parent with its clones folded under it ends its row with " +3", with
// them shown below it " -3".
std::string foldMark(const GameEntry& entry) {
  if (entry.clones == 0) return {};
  return (entry.unfolded ? " -" : " +") + std::to_string(entry.clones);
}

// Today's MAME lists versions of one game whose descriptions agree in
// every shown column: each of those ends in its short name, in the columns
// the description leaves or over its end.
std::string shownEntry(const Program& program, int entry) {
  const GameList& games = program.games;
  std::string shown = shownPart(games.description(entry));
  const std::string& name = games.entry(entry).shortName;
  if (!mameNeedsBridge(program.state.mameVersion) || name.empty()) return shown;
  if (shownPart(games.description(entry - 1)) != shown && shownPart(games.description(entry + 1)) != shown) {
    return shown;
  }
  // The selection's closing bracket covers the 53rd column.
  const long width = !shown.empty() && shown.front() == ' ' ? 50 : 52;
  const std::string tag = " " + name;
  shown = leftPart(shown, width - static_cast<long>(tag.size()));
  return shown + blanks(width - static_cast<long>(tag.size() + shown.size())) + tag;
}

void drawListRows(Program& program, int position) {
  Screen& screen = program.screen;
  const CatalogueView& view = program.catalogue;
  drawWindowRows(position, [&](int row, int at) {
    const int entry = at <= view.count() ? view.entryAt(at) : 0;
    screen.printAt(row, kListColumn, blanks(kListWidth));
    const GameEntry& game = program.games.entry(entry);
    const std::string mark = foldMark(game);
    std::string shown = shownEntry(program, entry);
    const long markColumn = kSelectionCloseColumn - static_cast<long>(mark.size());
    if (!mark.empty()) shown = leftPart(shown, markColumn - kListColumn - 2);
    const bool selected = row == kWindowTopRow;
    std::string lead = selected ? "[ " : "  ";
    if (entry != 0 && isFavourite(program, entry)) lead[1] = kFavouriteMark;
    screen.setColour(selected ? 14 : 15, 0);
    screen.printAt(row, kListColumn, lead + shown);
    if (!mark.empty()) screen.printAt(row, static_cast<int>(markColumn), mark);
    screen.printAt(row, kSelectionCloseColumn, selected ? "]" : " ");
  });
}

// The count after "/" follows what is shown (find's matches, a view).
void drawShownCount(Program& program) {
  Screen& screen = program.screen;
  screen.printAt(kStatusRow, 18, blanks(4));
  screen.setColour(5, 0);
  screen.printAt(kStatusRow, 18, countText(program.catalogue.count()));
}

// In place of the rows when a view or a find shows no game: the text stays
// editable and F4 or Esc bring games back.
void drawNothingShown(Program& program) {
  Screen& screen = program.screen;
  for (int row = kWindowTopRow; row <= kWindowBottomRow; ++row)
    screen.printAt(row, kListColumn, blanks(kListWidth));
  screen.setColour(15, 0);
  screen.printAt(kWindowTopRow, 5, nothingShownLine(program));
  screen.printAt(kStatusRow, 12, blanks(5));
  screen.printAt(kStatusRow, kRomSetNameColumn, blanks(8));
  drawScrollMarks(screen, 1, 1, MarksOrder::framesFirst);
  program.state.drawnSelection = 0;
}

void drawSelectionNumber(Program& program, int selected) {
  Screen& screen = program.screen;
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

// Row 24 tells what MAME knows of the selected game, once facts apply, and
// how it was played.
void showInfoLine(Program& program) {
  const std::optional<MachineFacts> facts = selectedFacts(program);
  program.bottomRow.set(BottomRowSlot::info, facts ? infoLine(*facts, kBottomRowWidth,
                                                              program.playHistory.summaryOf(facts->name()))
                                                   : std::string());
  program.bottomRow.draw(program.screen);
}

void drawList(Program& program) {
  if (program.games.gameCount == 0) {
    drawEmptyList(program);
    return;
  }
  // A scope may show games again after it showed none.
  if (program.state.romSetName == kNoGames) program.state.romSetName.clear();
  if (catalogueOn(program)) {
    drawShownCount(program);
    program.bottomRow.set(BottomRowSlot::find, findLine(program));
    program.bottomRow.draw(program.screen);
  }
  const CatalogueView& view = program.catalogue;
  if (view.count() == 0) {
    drawNothingShown(program);
    return;
  }
  const int position = view.positionOf(program.state.selectedGame);
  drawListRows(program, position);
  drawSelectionNumber(program, position);
  drawScrollMarks(program.screen, position, view.count(), MarksOrder::framesFirst);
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

// Bounds the position among the shown entries, selects the entry there and
// draws the list only when the selection really moved.
void moveCheck(Program& program, int position) {
  ProgramState& state = program.state;
  const CatalogueView& view = program.catalogue;
  if (view.count() == 0) return;
  state.selectedGame = view.entryAt(boundedEntry(position, view.count(), BoundsOrder::lowerThenUpper));
  if (state.selectedGame != state.drawnSelection) drawList(program);
}

void moveCheck(Program& program) {
  moveCheck(program, program.catalogue.positionOf(program.state.selectedGame));
}

void showRomSetName(Program& program) {
  program.state.showRomSetName = 1;
  lookUpRomSetName(program);
}

std::optional<Step> move(Program& program, const std::string& key) {
  const CatalogueView& view = program.catalogue;
  moveCheck(program,
            movedEntry(view.positionOf(program.state.selectedGame), keys::scanCode(key), view.count()));
  return std::nullopt;
}

std::optional<Step> pickRandomGame(Program& program, const std::string&) {
  moveCheck(program, randomEntry(program.random.randomUnit(), program.catalogue.count()));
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

// Type-ahead over the descriptions; the list is drawn after it whether
// the selection moved or not.
std::optional<Step> search(Program& program, const std::string& key) {
  const GameList& games = program.games;
  const CatalogueView& view = program.catalogue;
  int position = view.positionOf(program.state.selectedGame);
  typeAhead(
      program.state, position, view.count(),
      [&](int i) -> std::string_view { return games.description(view.entryAt(i)); }, key[0]);
  if (view.count() > 0) program.state.selectedGame = view.entryAt(position);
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

// Today's MAME's keys: they act, and their lines show, only for a MAME of
// 0.200 or later; for another they are keys no row names.
template <void (*act)(Program&)>
std::optional<Step> catalogueKey(Program& program, const std::string& key) {
  if (!catalogueOn(program)) return unnamedKey(program, key);
  act(program);
  drawList(program);
  return std::nullopt;
}

constexpr std::string_view kViewHelp = " F4- View  ";

// The view's name as the column has room for it beside kViewHelp.
std::string_view shortViewName(CatalogueViewKind kind) {
  switch (kind) {
    case CatalogueViewKind::favourites:
      return "FAVS";
    case CatalogueViewKind::mostPlayed:
      return "MOST";
    case CatalogueViewKind::all:
    case CatalogueViewKind::recent:
      break;
  }
  return viewName(kind);
}

std::string catalogueHelp(const Program& program, std::string_view help) {
  return catalogueOn(program) ? std::string(help) : std::string();
}

std::string viewHelp(const Program& program, std::string_view help) {
  if (!catalogueOn(program)) return {};
  const std::string line = std::string(help) + std::string(shortViewName(program.catalogue.kind()));
  return line + blanks(kHelpWidth - static_cast<long>(line.size()));
}

void cycleViewShown(Program& program) {
  cycleView(program);
  program.screen.setColour(15, 0);
  program.screen.printAt(kViewLineRow, kHelpColumn, viewHelp(program, kViewHelp));
}

// Tab clears what the panel drew beyond the specified screen (it needs the
// table for the lines below the help block).
std::optional<Step> toOptions(Program& program, const std::string& key);

// The keys in the order of the help block. An ordinary key that no row
// names draws the list; an extended one only bounds the selection.
constexpr std::array<KeyRow, 21> kKeys{{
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
    {ordinaryKey(keys::kSpace), search, {}, nullptr, 0, offCabinet},
    {extendedKey(keys::kF3), catalogueKey<startFind>, " F3/ - FIND a game ", catalogueHelp, kFindLineRow},
    {ordinaryKey('/'), catalogueKey<startFind>},
    {extendedKey(keys::kF4), catalogueKey<cycleViewShown>, kViewHelp, viewHelp, kViewLineRow},
    {extendedKey(keys::kInsert), catalogueKey<toggleFavourite>, " INS- Favourite    ", catalogueHelp,
     kFavouriteLineRow},
}};

std::optional<Step> toOptions(Program& program, const std::string&) {
  program.state.savedSelection = program.state.selectedGame;
  clearLinesBelowBlock(program, kKeys);
  // The find stays on for the way back; its line and the info line are the
  // game panel's.
  program.bottomRow.clear(BottomRowSlot::find);
  program.bottomRow.clear(BottomRowSlot::info);
  program.bottomRow.draw(program.screen);
  return Step::enterOptionPanel;
}

std::optional<Step> typeFind(Program& program, const std::string& key) {
  typeIntoFind(program, key[0]);
  drawList(program);
  return std::nullopt;
}

// A scope or WORKING that leaves no game shown can still be changed back.
bool changesScope(const Program& program, const std::string& key) {
  return scopeActive(program) && (key == keys::extended(keys::kF6) || key == keys::extended(keys::kF7));
}

// Find mode's own keys, looked at before the panel's: typed text, Backspace,
// and Esc or the pad's way back, which leave find mode (and never quit).
// F3 and / there are text or nothing.
constexpr char kBackspace = 8;
constexpr std::array<KeyRow, 5> kFindKeys{{
    {ordinaryKey(keys::kEsc), catalogueKey<endFind>},
    {extendedKey(keys::kBack), catalogueKey<endFind>},
    {ordinaryKey(kBackspace), catalogueKey<eraseFromFind>},
    {extendedKey(keys::kF3), unnamedKey},
    {printableKey(), typeFind},
}};

// While nothing is shown only the keys that change what is shown act.
bool actsWithNothingShown(const std::string& key) {
  return key == std::string(1, keys::kEsc) || key == std::string(1, keys::kTab) ||
         key == keys::extended(keys::kF4);
}

Step keyLoop(Program& program) {
  ProgramState& state = program.state;
  const std::string esc(1, keys::kEsc);
  for (;;) {
    program.bottomRow.draw(program.screen);
    if (pollPanelKey(program).empty()) {
      if (attractRunDue(program)) return startAttractRun(program);
      flickerBrackets(program.screen);
      passMachineFactsReading(program);
      program.bottomRow.draw(program.screen);
      continue;
    }
    // A hint stands until the user moves on; with no games, nothing else can be done.
    if (program.games.gameCount > 0) program.bottomRow.clear(BottomRowSlot::hint);
    if (state.romSetName == kNoGames && state.lastKey != esc && !changesScope(program, state.lastKey))
      continue;
    const KeyRow* row = program.catalogue.finding() ? findKeyRow(kFindKeys, program, state.lastKey) : nullptr;
    if (row == nullptr) {
      if (program.catalogue.count() == 0 && !actsWithNothingShown(state.lastKey) &&
          !changesScope(program, state.lastKey))
        continue;
      row = findKeyRow(kKeys, program, state.lastKey);
    }
    const std::optional<Step> next =
        row ? row->effect(program, state.lastKey) : unnamedKey(program, state.lastKey);
    if (next) return *next;
  }
}

}  // namespace

Step enterGamePanel(Program& program) {
  program.state.enterGamesFirst = 0;
  program.state.keptOption = program.state.currentOption;
  loadCatalogue(program);
  return Step::drawGamePanel;
}

Step drawGamePanel(Program& program) {
  applyMachineFacts(program);
  program.screen.printAt(kStatusRow, 4, blanks(75));
  program.bottomRow.forgetDrawn();
  program.state.selectedGame = program.state.savedSelection;
  program.bottomRow.forgetDrawn();
  refreshCatalogue(program);
  drawHelpBlock(program, kHeading, kKeys);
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
