#pragma once

#include "program/step.h"

namespace quorvist {

/// The entry from the first start: clears enterGamesFirst, keeps the
/// option cursor, then draws the panel.
Step enterGamePanel(Program& program);
/// Draws the panel anew from savedSelection, then goes on to `drawGameList`.
Step drawGamePanel(Program& program);
/// Draws the list rows, the selection number and the scroll markers, then
/// runs the key loop.
Step drawGameList(Program& program);

}  // namespace quorvist
