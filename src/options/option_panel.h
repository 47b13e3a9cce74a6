#pragma once

#include <optional>

#include "program/step.h"

namespace quorvist {

/// The option panel's help block in the right-hand column, drawn from its
/// key table.
void drawOptionHelp(Program& program);

/// Entering the option panel from the game panel: its help block, then the
/// panel.
Step enterOptionPanel(Program& program);

/// The option panel's entry: clears the type-ahead, draws the option list
/// (the redraw step, which ends in the panel decision) and runs the key
/// loop until a key leaves the panel. F5 and the end of a value entry
/// return the panel's own step, so the driver enters it anew.
Step runOptionPanel(Program& program);

/// Made at the end of every drawing of the option list: the game panel's
/// step when the game panel is to take over (first start, return), or
/// nothing when the option panel goes on to take keys.
std::optional<Step> panelDecision(Program& program);

}  // namespace quorvist
