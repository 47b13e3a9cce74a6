#pragma once

#include "program/game_list.h"
#include "program/program_state.h"

namespace quorvist {

/// The rules by which the game panel's keys move its selection.

/// The move check's bounds: a selection below 1 becomes 1, then one above
/// gameCount becomes gameCount.
int clampedSelection(int selection, int gameCount);

/// F8's pick from a random unit in [0, 1): the integer part of
/// (unit x gameCount - 1), plus 1. Before the move check it lies between 0
/// and gameCount - 1, so entry 1 is reached from two results and entry
/// gameCount is never picked while gameCount is above 1.
int randomPick(double unit, int gameCount);

/// Type-ahead for one typed character: appends it to searchText and selects
/// the first entry that begins with the prefix, letter case ignored; failing
/// that, the first entry that begins with the character alone, which then
/// becomes the whole prefix; failing that too, the prefix is emptied and
/// the selection stays.
void typeAhead(ProgramState& state, const GameList& games, char typed);

}  // namespace quorvist
