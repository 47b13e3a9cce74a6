#pragma once

#include <string>

namespace quorvist {

class Screen;
struct OptionTable;

/// MAME's command line for the selected game: "mame.exe " + romSetName,
/// then one piece per ticked option in table order. A switch that is
/// exactly "-record" or "-playback" is followed by the short name, with
/// ".inp" behind it when `inpSuffix` (today's MAME takes the file name as
/// given), and its message line is printed at the cursor; any other switch
/// by the values
/// it owns, each as `numberText`, and a switch beginning with "-sr" by one
/// more "0". Display options are not looked at: the caller has ruled them
/// out.
std::string buildGameCommandLine(const OptionTable& table, const std::string& romSetName, bool inpSuffix,
                                 Screen& screen);

}  // namespace quorvist
