// Not built yet: replaced by the module's real implementation.
#include "games/game_panel.h"

#include "console/fatal_error.h"

namespace quorvist {

Next enterGamePanel(Program&) { throw FatalError("enterGamePanel is not built yet"); }
Next drawGamePanel(Program&) { throw FatalError("drawGamePanel is not built yet"); }
Next drawGameList(Program&) { throw FatalError("drawGameList is not built yet"); }

}  // namespace quorvist
