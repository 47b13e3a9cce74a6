#pragma once

#include "flow/next_step.h"

namespace quorvist {

/// Enter in either panel, after `resetScreen`: runs the selected game with
/// the ticked options (or the first ticked display option's run) and ends
/// in `afterGameStep`.
Next launchGame(Program& program);

}  // namespace quorvist
