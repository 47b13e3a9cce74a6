#pragma once

#include "program/step.h"

namespace quorvist {

/// The start-up entry: builds the inventory and the game list once, then
/// draws the panel.
Step enterGamePanel(Program& program);
/// Draws the panel anew from savedSelection, then goes on to `drawGameList`.
Step drawGamePanel(Program& program);
/// Draws the list rows, the selection number and the scroll markers, then
/// runs the key loop.
Step drawGameList(Program& program);

}  // namespace quorvist
