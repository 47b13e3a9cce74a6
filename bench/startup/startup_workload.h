#pragma once

#include <filesystem>
#include <string>

namespace quorvist::bench {

/// A MAME directory for a measured start: the stand-in emulator as
/// mame.exe serving mamelist.dat, mame.cfg naming the ROM directory roms,
/// quorvist.opt, quorvist.pat, and in roms the ROM sets of listed games,
/// half as empty ZIP archives, half as directories.
struct StartupWorkload {
  std::filesystem::path directory;
  std::filesystem::path listing;  ///< mamelist.dat, as -listfull prints it
  bool realListing = false;       ///< taken from Debian's MAME rather than generated
  int listingLines = 0;
  int keptGames = 0;  ///< game lines whose short name the program keeps (up to 16 characters)
  int romSets = 0;
};

/// Builds the workload in `directory` (which must exist): the real listing
/// of /usr/games/mame when it is installed and `preferReal` is set,
/// otherwise a generated listing of the same shape (`generatedGames` game
/// lines).
StartupWorkload prepareStartupWorkload(const std::filesystem::path& directory, int romSets, bool preferReal,
                                       int generatedGames);

}  // namespace quorvist::bench
