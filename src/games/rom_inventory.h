#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

struct Program;
class TextFiles;

/// The ROM set name of an upper-cased listed archive or directory name:
/// without a trailing ".ZIP" or ".7Z" when at least one character stands in
/// front of it (PACMAN.ZIP, PACMAN.7Z and PACMAN all give PACMAN; ".ZIP"
/// stays as it is). A view into `listed`.
std::string_view romSetNameOf(std::string_view listed);

/// The number of lines of the game database dirlist2.txt, header line
/// included: the 100 % mark of the matching's progress. Uses channel 1 and
/// leaves it closed.
long countDatabaseLines(TextFiles& files);

/// Lists the ZIP and 7-Zip archives and the sub-directories of every ROM
/// directory of program.romPaths (one compre<i>.txt, the ZIP archives
/// first, uncomp<i>.txt and have<i>.txt each), joins them into havelst.txt
/// after one empty line, sorts that into havelst1.txt and writes the
/// inventory havelist.txt: the ROM set names, upper case, a trailing ".ZIP"
/// or ".7Z" removed, sorted, each name once, no empty line. An archive is
/// only a name here: none is opened. Ends with havelst1.txt still open on
/// channel 1 and havelist.txt on channel 2; the matching closes both before
/// it reads the inventory.
///
/// Today's MAME (0.200 or later) opens on Linux only <name>.zip,
/// <name>.7z and <name>/ in lower case: for it, a listed name with an
/// upper-case letter is left out of the inventory and returned, as listed.
///
/// A ROM directory's reading in program.earlyRomReadings is used where it
/// is still current; none of them is kept afterwards.
std::vector<std::string> buildRomSetInventory(Program& program);

/// The native directories that the listings of these ROM paths (DOS form)
/// would read now, as the inventory names them: the keys of its readings.
std::vector<std::filesystem::path> romDirectoriesOf(const std::vector<std::string>& romPaths);

/// The last step of buildRomSetInventory: the inventory havelist.txt (on
/// channel 2) from the sorted listing havelst1.txt (on channel 1), both
/// left open.
std::vector<std::string> writeRomSetInventory(TextFiles& files, bool caseMatters);

}  // namespace quorvist
