// Not built yet: replaced by the module's real implementation.
#include "launch/rom_set_lookup.h"

#include "console/fatal_error.h"

namespace quorvist {

void lookUpRomSetName(Program&) { throw FatalError("lookUpRomSetName is not built yet"); }

}  // namespace quorvist
