// Not built yet: replaced by the module's real implementation.
#include "options/option_file.h"

#include "console/fatal_error.h"

namespace quorvist {

void loadOptionFile(Program&) { throw FatalError("loadOptionFile is not built yet"); }
void applyOptionStates(Program&) { throw FatalError("applyOptionStates is not built yet"); }
void saveOptionFile(Program&) { throw FatalError("saveOptionFile is not built yet"); }

}  // namespace quorvist
