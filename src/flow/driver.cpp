// Not built yet: replaced by the module's real implementation.
#include "flow/driver.h"

#include "console/fatal_error.h"

namespace quorvist {

int runProgram(Program&) { throw FatalError("runProgram is not built yet"); }

}  // namespace quorvist
