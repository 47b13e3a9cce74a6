#pragma once

#include "program/step.h"

namespace quorvist {

/// Enter in either panel, after `resetScreen`: runs the selected game with
/// the ticked options (or the first ticked display option's run) and ends
/// in `afterGameStep`.
Step launchGame(Program& program);

}  // namespace quorvist
