// Not built yet: replaced by the module's real implementation.
#include "flow/probes.h"

#include "console/fatal_error.h"

namespace quorvist {

void probeViewer(Program&) { throw FatalError("probeViewer is not built yet"); }
bool probeMameVersion(Program&) { throw FatalError("probeMameVersion is not built yet"); }

}  // namespace quorvist
