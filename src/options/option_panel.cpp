// Not built yet: replaced by the module's real implementation.
#include "options/option_panel.h"

#include "console/fatal_error.h"

namespace quorvist {

Next runOptionPanel(Program&) { throw FatalError("runOptionPanel is not built yet"); }

}  // namespace quorvist
