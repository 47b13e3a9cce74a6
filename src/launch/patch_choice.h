#pragma once

namespace quorvist {

struct Program;

/// Offers the patch archives that the catalogue lists for romSetName and
/// that are present in the patches directory, and installs the one the
/// user picks by letter (Enter skips): the archive is unpacked into a new
/// directory named after the game, and patchInstalled becomes 1. Prints
/// nothing when the catalogue has no row for the game.
///
/// Never touches what the program did not make: when a file or directory
/// of the game's name (in any letter case) is already there, the game is
/// played without the patch and the screen says so.
void choosePatch(Program& program);

}  // namespace quorvist
