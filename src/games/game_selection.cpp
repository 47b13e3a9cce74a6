/*
 * Works out where a key press moves the selection, in entry numbers that start at 1. Type-ahead
 * carries its prefix from key to key in the program state, while the other two rules depend on
 * their arguments alone.
 */
#include "games/game_selection.h"

#include <optional>
#include <string>

#include "console/number_text.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

// The first entry whose first `length` characters, upper-cased, equal the
// upper-cased prefix.
std::optional<int> firstEntryBeginningWith(const GameList& games, const std::string& prefix, long length) {
  const std::string wanted = upper(prefix);
  for (int i = 1; i <= games.gameCount; ++i) {
    if (upper(leftPart(games.entry(i), length)) == wanted) return i;
  }
  return std::nullopt;
}

}  // namespace

int clampedSelection(int selection, int gameCount) {
  if (selection < 1) selection = 1;
  // Checked last, so an empty list gives 0.
  if (selection > gameCount) selection = gameCount;
  return selection;
}

// With 10 games, 0.95 gives 8.5, cut to 8, so 9.
int randomPick(double unit, int gameCount) { return static_cast<int>(integerPart(unit * gameCount - 1)) + 1; }

void typeAhead(ProgramState& state, const GameList& games, char typed) {
  state.searchText += typed;
  state.searchLength += 1;
  if (auto found = firstEntryBeginningWith(games, state.searchText, state.searchLength)) {
    state.selectedGame = *found;
    return;
  }
  // After "PA", an "X" that matches no "PAX" starts a new prefix "X".
  const std::string alone(1, typed);
  if (auto found = firstEntryBeginningWith(games, alone, 1)) {
    state.searchText = alone;
    state.searchLength = 1;
    state.selectedGame = *found;
    return;
  }
  state.searchText.clear();
  state.searchLength = 0;
}

}  // namespace quorvist
