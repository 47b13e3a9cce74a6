#pragma once

#include "program/step.h"

namespace quorvist {

/// F1: deletes cfg\<name>.cfg and draws the game panel again.
Step resetGameConfig(Program& program);
/// F2: deletes hi\<name>.hi and hiscore\<name>.hi and draws the game panel again.
Step resetGameHighScores(Program& program);
/// F12: shows snap\<name>.png in the viewer (for today's MAME the newest of
/// its snapshots) and returns to the start; does
/// nothing but draw the list again without a viewer.
Step viewSnapshot(Program& program);

}  // namespace quorvist
