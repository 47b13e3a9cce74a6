#pragma once

namespace quorvist {

struct Program;

/// What a step returns: the step to run next, or none when the program
/// ends. The driver loop is the one place that moves control, so nothing
/// grows with each pass from step to step.
struct Next {
  using Step = Next (*)(Program&);
  Step step = nullptr;
};

}  // namespace quorvist
