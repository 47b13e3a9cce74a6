// Not built yet: replaced by the module's real implementation.
#include "launch/launch_game.h"

#include "console/fatal_error.h"

namespace quorvist {

Next launchGame(Program&) { throw FatalError("launchGame is not built yet"); }

}  // namespace quorvist
