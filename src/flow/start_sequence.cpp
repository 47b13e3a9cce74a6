// Not built yet: replaced by the module's real implementation.
#include "flow/start_sequence.h"

#include "console/fatal_error.h"

namespace quorvist {

Next startSequence(Program&) { throw FatalError("startSequence is not built yet"); }
Next afterGameStep(Program&) { throw FatalError("afterGameStep is not built yet"); }
Next returnToStart(Program&) { throw FatalError("returnToStart is not built yet"); }
std::optional<Next> panelDecision(Program&) { throw FatalError("panelDecision is not built yet"); }

}  // namespace quorvist
