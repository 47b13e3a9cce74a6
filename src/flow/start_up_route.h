#pragma once

#include "program/step.h"

namespace quorvist {

struct ProgramState;

/// The first start's route to the game panel. The start-up stages mark
/// the first start; the option list, once drawn, sees the mark and hands
/// over to the game list's build; the game panel clears the mark when it
/// is entered. A return to the start sets returnFlag instead, which sends
/// the option panel straight to the game panel's drawing.

/// Marks the first start: enterGamesFirst, and the game panel begins at
/// its first game.
void markFirstStart(ProgramState& state);

/// Once per run: the ROM set inventory, the merge with the game database
/// and the sorted game list, then the game panel's entry.
Step buildGameList(Program& program);

}  // namespace quorvist
