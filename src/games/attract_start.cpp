#include "games/attract_start.h"

#include "games/game_selection.h"
#include "program/panel_drawing.h"
#include "program/program.h"

namespace quorvist {

Step startAttractRun(Program& program) {
  ProgramState& state = program.state;
  const int count = program.games.gameCount;
  state.selectedGame = clampedSelection(randomPick(program.random.randomUnit(), count), count);
  state.attractRun = true;
  resetScreen(program);
  return Step::launchGame;
}

}  // namespace quorvist
