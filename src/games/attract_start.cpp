#include "games/attract_start.h"

#include "program/list_view.h"
#include "program/panel_drawing.h"
#include "program/program.h"

namespace quorvist {

Step startAttractRun(Program& program) {
  ProgramState& state = program.state;
  // F8's pick, then its bounds: the pick alone may be 0.
  const int count = program.games.gameCount;
  state.selectedGame =
      boundedEntry(randomEntry(program.random.randomUnit(), count), count, BoundsOrder::lowerThenUpper);
  state.attractRun = true;
  resetScreen(program);
  return Step::launchGame;
}

}  // namespace quorvist
