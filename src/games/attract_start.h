#pragma once

#include "program/step.h"

namespace quorvist {

/// Starts an attract run from the game panel: a random game of those shown
/// (the current view) is selected as F8 picks one, the screen is reset and
/// the launch follows, as Enter would go on.
Step startAttractRun(Program& program);

}  // namespace quorvist
