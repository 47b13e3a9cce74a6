#pragma once

namespace quorvist {

struct Program;

/// Reads the ROM directories from mame.cfg, or takes the defaults. A path
/// that begins with "/", "~" or "$HOME" is a native one (the last two the
/// user's home directory): it is printed as written and kept with a drive
/// in front, the DOS form of the root.
void loadRomPaths(Program& program);

}  // namespace quorvist
