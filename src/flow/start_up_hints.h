#pragma once

#include <string>
#include <vector>

namespace quorvist {

struct Program;

/// What the hand-written files and the ROM folders hold that today's MAME
/// (0.200 or later) will not find, each with what was expected, in the
/// order found: a mame.cfg line that names the ROM path but is not read as
/// one, a ROM path with blanks or quotes around it or that does not exist,
/// a quorvist.pat archive before any game or a game without an archive,
/// and each ROM set listed as `misnamed` by the inventory with the name
/// MAME opens. The files are read as the program reads them.
std::vector<std::string> startUpHints(const Program& program, const std::vector<std::string>& misnamed);

/// Puts the first hint in row 24's hint slot, with the number of the rest;
/// frees the slot when there is none. Nothing for the DOS MAME.
void showStartUpHints(Program& program, const std::vector<std::string>& hints);

/// Adds one line per misnamed ROM set to notfound.txt, which lists what
/// the games found lack: the set's name as listed and the name MAME opens.
void noteMisnamedSets(const std::vector<std::string>& misnamed);

}  // namespace quorvist
