#include "games/attract_start.h"

#include "program/list_view.h"
#include "program/panel_drawing.h"
#include "program/program.h"

namespace quorvist {

Step startAttractRun(Program& program) {
  ProgramState& state = program.state;
  state.selectedGame = randomEntry(program.random.randomUnit(), program.games.gameCount);
  state.attractRun = true;
  resetScreen(program);
  return Step::launchGame;
}

}  // namespace quorvist
