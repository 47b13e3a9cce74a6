// Not built yet: replaced by the module's real implementation.
#include "games/rom_paths.h"

#include "console/fatal_error.h"

namespace quorvist {

void loadRomPaths(Program&) { throw FatalError("loadRomPaths is not built yet"); }

}  // namespace quorvist
