// Not built yet: replaced by the module's real implementation.
#include "flow/shutdown.h"

#include "console/fatal_error.h"

namespace quorvist {

Next exitProgram(Program&) { throw FatalError("exitProgram is not built yet"); }
Next shutdown(Program&) { throw FatalError("shutdown is not built yet"); }
void pauseStep(Program&) { throw FatalError("pauseStep is not built yet"); }
void fatalErrorHandler(Program&) { throw FatalError("fatalErrorHandler is not built yet"); }

}  // namespace quorvist
