#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace quorvist {

/// What `quorvist --setup [DIR]` works on: the directory to make a MAME
/// directory of, the viewers to link as pictview.exe, the first that
/// exists winning, and where MAME is looked for when PATH has none
/// (findMame's fallback directories).
struct SetupPlaces {
  std::filesystem::path directory;
  std::vector<std::filesystem::path> viewers;
  std::string mameFallbackDirectories;
};

/// The viewers a setup looks for: the one the build puts beside this
/// executable's build, then the installed one, found from this
/// executable's place (so a package made for another prefix than the
/// build's finds it) or, where that cannot be read, at the build's prefix.
std::vector<std::filesystem::path> defaultViewers();

/// Makes the directory (and its parents) when missing and turns it into a
/// MAME directory for the MAME found there as QUORVIST finds it (mame.exe
/// or mame in it, else mame on PATH, else in the fallback directories): mame.cfg with the ROM path "roms" and
/// MAME's own existing ROM directories; the folders roms, hi, patches,
/// hiscore and every one of kBridgeFolders; a starter quorvist.opt of the switches that MAME
/// lists, none ticked; an empty quorvist.pat; pictview.exe linked to the
/// viewer. Nothing that exists is replaced (each is reported as kept) and
/// every file appears whole or not at all. Reports each item on `out`;
/// returns 0, or 1 after one line on `errors` when it cannot (no MAME, an
/// unreadable or endless answer from it, a directory it cannot write),
/// having written nothing. Leaves the current directory at the directory.
int setUpMameDirectory(const SetupPlaces& places, std::ostream& out, std::ostream& errors);

}  // namespace quorvist
