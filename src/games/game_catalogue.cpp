/*
 * Joins the panel's find, favourite and view keys to the catalogue view and to the stores kept in
 * the current directory, all held in Program. loadCatalogue has to run before the others count on
 * those stores; it ends in refreshCatalogue, which rebuilds the view from them. Whatever changes
 * the shown entries then settles selectedGame, which stays a number of the whole list and not a
 * position in the view.
 */
#include "games/game_catalogue.h"

#include <filesystem>
#include <string>

#include "mame/mame_bridge.h"
#include "program/catalogue_view.h"
#include "program/program.h"

namespace quorvist {

namespace {

// The front end's files lie beside MAME's, in the current directory.
const std::filesystem::path kMameDirectory = ".";
constexpr const char* kViewSetting = "view";
// What row 24 has room for beside the count of matches.
constexpr std::size_t kLongestFindText = 48;

// Keeps the selected game when it is still shown, else the first shown.
void keepOrFirst(Program& program) {
  // Positions count from 1, so 0 means the game is not shown. An empty view leaves the number
  // alone, and the same game is selected again if it reappears.
  int& selected = program.state.selectedGame;
  const CatalogueView& view = program.catalogue;
  if (view.positionOf(selected) == 0 && view.count() > 0) selected = view.entryAt(1);
}

// Goes to the first match even when the selected game still matches. Without a match the selection
// stays, so leaving find mode can return to it.
void selectFirstMatch(Program& program) {
  if (program.catalogue.count() > 0) program.state.selectedGame = program.catalogue.entryAt(1);
}

}  // namespace

bool catalogueOn(const Program& program) { return mameNeedsBridge(program.state.mameVersion); }

void loadCatalogue(Program& program) {
  if (!catalogueOn(program)) return;
  program.favourites = Favourites::read(kMameDirectory);
  program.playHistory = PlayHistory::read(kMameDirectory);
  program.frontEndSettings = FrontEndSettings::read(kMameDirectory);
  const auto view = program.frontEndSettings.value(kViewSetting);
  // The kind has to be set before the refresh builds the view; with no setting stored, the whole
  // list is shown.
  program.catalogue.setKind(view ? viewKindNamed(*view) : CatalogueViewKind::all);
  refreshCatalogue(program);
}

void refreshCatalogue(Program& program) {
  if (!catalogueOn(program)) return;
  program.catalogue.rebuild(program.favourites, program.playHistory);
  keepOrFirst(program);
}

void startFind(Program& program) {
  program.catalogue.startFind();
  keepOrFirst(program);
}

void typeIntoFind(Program& program, char typed) {
  std::string text = program.catalogue.findText();
  if (text.size() >= kLongestFindText) return;
  text += typed;
  program.catalogue.setFindText(text);
  selectFirstMatch(program);
}

void eraseFromFind(Program& program) {
  std::string text = program.catalogue.findText();
  if (text.empty()) return;
  text.pop_back();
  program.catalogue.setFindText(text);
  selectFirstMatch(program);
}

void endFind(Program& program) {
  program.catalogue.endFind();
  keepOrFirst(program);
}

void toggleFavourite(Program& program) {
  program.favourites.toggle(program.games.entry(program.state.selectedGame).shortName);
  program.favourites.save(kMameDirectory);
  // A mark changes the membership of the favourites view alone. Unmarking there drops the selected
  // game, and the refresh selects the first one left.
  if (program.catalogue.kind() == CatalogueViewKind::favourites) refreshCatalogue(program);
}

void cycleView(Program& program) {
  CatalogueView& view = program.catalogue;
  view.setKind(nextViewKind(view.kind()));
  program.frontEndSettings.set(kViewSetting, viewName(view.kind()));
  program.frontEndSettings.save(kMameDirectory);
  refreshCatalogue(program);
}

std::string findLine(const Program& program) {
  const CatalogueView& view = program.catalogue;
  if (!view.finding()) return {};
  const int count = view.count();
  // With "pac" typed and three games shown the line reads "Find: pac_   3 matches".
  const std::string matches = count == 0   ? "no match"
                              : count == 1 ? "1 match"
                                           : std::to_string(count) + " matches";
  return "Find: " + view.findText() + "_   " + matches;
}

std::string nothingShownLine(const Program& program) {
  // Asked before the kind, since a running find gives this answer in whichever view it searches.
  if (program.catalogue.finding()) return "No game matches the find text.";
  switch (program.catalogue.kind()) {
    case CatalogueViewKind::favourites:
      return "No favourite yet: INS marks the selected game.";
    case CatalogueViewKind::recent:
    case CatalogueViewKind::mostPlayed:
      return "No game played yet.";
    case CatalogueViewKind::all:
      break;
  }
  return {};
}

}  // namespace quorvist
