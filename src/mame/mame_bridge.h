#pragma once

#include <array>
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

/// One folder today's MAME writes into and the switch that names it.
struct BridgeFolder {
  const char* switchText;
  const char* folder;
};

/// Where today's MAME is told to keep its recordings and its snapshots.
inline constexpr const char* kInputFolder = "inp";
inline constexpr const char* kSnapshotFolder = "snap";

/// Every per-user folder MAME 0.251 writes into (its -showconfig's output
/// directories), each pointed into the MAME directory.
inline constexpr std::array<BridgeFolder, 7> kBridgeFolders{{{"-cfg_directory", "cfg"},
                                                             {"-nvram_directory", "nvram"},
                                                             {"-input_directory", kInputFolder},
                                                             {"-state_directory", "sta"},
                                                             {"-snapshot_directory", kSnapshotFolder},
                                                             {"-diff_directory", "diff"},
                                                             {"-comment_directory", "comments"}}};

/// Where the hiscore plugin keeps its files, under MAME's home path.
inline constexpr const char* kHiscoreFolder = "hiscore";

/// The switches that point today's MAME at the current directory, for the
/// game run and the display run (after the short name, before the user's
/// switches, so that a ticked switch still wins): -rompath with "." and
/// the non-empty ROM paths (in DOS form) as native paths joined by ";",
/// each of kBridgeFolders, -snapname %g/%i (MAME numbers the snapshots of
/// a game in a folder of its own), -homepath . -plugin hiscore. Each piece
/// is one argument.
std::vector<std::string> bridgeSwitches(std::span<const std::string> romPaths);

/// True when a game run would get no window: neither DISPLAY nor
/// WAYLAND_DISPLAY is set and the arguments hold no "-video none".
bool runsWithoutDisplay(const std::vector<std::string>& arguments);

}  // namespace quorvist
