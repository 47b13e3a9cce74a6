// Not built yet: replaced by the module's real implementation.
#include "launch/game_file_actions.h"

#include "console/fatal_error.h"

namespace quorvist {

Next resetGameConfig(Program&) { throw FatalError("resetGameConfig is not built yet"); }
Next resetGameHighScores(Program&) { throw FatalError("resetGameHighScores is not built yet"); }
Next viewSnapshot(Program&) { throw FatalError("viewSnapshot is not built yet"); }

}  // namespace quorvist
