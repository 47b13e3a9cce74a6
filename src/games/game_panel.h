#pragma once

#include "flow/next_step.h"

namespace quorvist {

/// The start-up entry: builds the inventory and the game list once, then
/// draws the panel.
Next enterGamePanel(Program& program);
/// Draws the panel anew from savedSelection, then runs its key loop.
Next drawGamePanel(Program& program);
/// Draws the list rows, the selection number and the scroll markers, then
/// runs the key loop.
Next drawGameList(Program& program);

}  // namespace quorvist
