#pragma once

#include <string>
#include <vector>

namespace quorvist {

struct Program;

/// Reads the ROM directories from mame.cfg, or takes the defaults. A path
/// that begins with "/", "~" or "$HOME" is a native one (the last two the
/// user's home directory): it is printed as written and kept with a drive
/// in front, the DOS form of the root.
void loadRomPaths(Program& program);

/// The ROM paths loadRomPaths would take now, in DOS form, found without
/// any of its effects: nothing is run, shown or kept, and no channel of
/// the program's is used. None when mame.cfg cannot be read.
std::vector<std::string> romPathsHint();

}  // namespace quorvist
