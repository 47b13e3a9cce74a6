#pragma once

namespace quorvist {

struct Program;

/// Reads the ROM directories from mame.cfg, or takes the defaults.
void loadRomPaths(Program& program);

}  // namespace quorvist
