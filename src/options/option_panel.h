#pragma once

#include "flow/next_step.h"

namespace quorvist {

/// The option panel's entry: clears the type-ahead, draws the option list
/// (the redraw step, which ends in the panel decision) and runs the key
/// loop until Tab, Enter or Esc leaves the panel.
Next runOptionPanel(Program& program);

}  // namespace quorvist
