#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

/// True when the version text the probe took from MAME's usage ("MAME
/// v0.251", "0.37b5") names 0.200 or later: such a MAME reads no mame.cfg
/// and keeps its files under its home, so it must be told the directory's
/// layout. An unreadable version is taken as the DOS MAME's: false.
bool mameNeedsBridge(std::string_view mameVersion);

/// The switches that point today's MAME at the current directory, for the
/// game run and the display run (after the short name, before the user's
/// switches, so that a ticked switch still wins): -rompath with "." and
/// the non-empty ROM paths (in DOS form) as native paths joined by ";", -cfg_directory
/// cfg, -snapshot_directory snap -snapname %g, -input_directory inp,
/// -homepath . -plugin hiscore. Each piece is one argument.
std::vector<std::string> bridgeSwitches(std::span<const std::string> romPaths);

/// True when a game run would get no window: neither DISPLAY nor
/// WAYLAND_DISPLAY is set and the arguments hold no "-video none".
bool runsWithoutDisplay(const std::vector<std::string>& arguments);

}  // namespace quorvist
