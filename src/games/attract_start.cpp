#include "games/attract_start.h"

#include "program/catalogue_view.h"
#include "program/list_view.h"
#include "program/panel_drawing.h"
#include "program/program.h"

namespace quorvist {

Step startAttractRun(Program& program) {
  ProgramState& state = program.state;
  // F8's pick among the games shown, then its bounds: the pick alone may
  // be 0.
  const CatalogueView& view = program.catalogue;
  const int count = view.count();
  state.selectedGame = view.entryAt(
      boundedEntry(randomEntry(program.random.randomUnit(), count), count, BoundsOrder::lowerThenUpper));
  state.attractRun = true;
  resetScreen(program);
  return Step::launchGame;
}

}  // namespace quorvist
