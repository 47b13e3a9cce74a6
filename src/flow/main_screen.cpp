// Not built yet: replaced by the module's real implementation.
#include "flow/main_screen.h"

#include "console/fatal_error.h"

namespace quorvist {

void drawMainScreen(Program&) { throw FatalError("drawMainScreen is not built yet"); }
void drawOptionHelp(Program&) { throw FatalError("drawOptionHelp is not built yet"); }
void showClock(Program&) { throw FatalError("showClock is not built yet"); }
void resetScreen(Program&) { throw FatalError("resetScreen is not built yet"); }

}  // namespace quorvist
