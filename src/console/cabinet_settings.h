#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/file_store.h"

namespace quorvist {

/// How the program behaves on an arcade cabinet: off unless `--cabinet` or
/// the MAME directory's quorvist.cab turns it on.
struct CabinetSettings {
  bool on = false;
  /// The key text that quits besides the controllers' Select+Start hold;
  /// empty when only the hold quits.
  std::string quitKey;
  int attractIdleMinutes = 0;  ///< idle minutes before a game plays by itself; 0: never
  int attractRunMinutes = 2;   ///< how long such a game plays
  int dimMinutes = 10;         ///< minutes without input before the screen dims; 0: never
};

/// The settings file's DOS name.
inline constexpr const char* kCabinetSettingsFile = "QUORVIST.CAB";

/// Reads `name=value` lines (cabinet=on|off, quit_key, attract_idle_minutes,
/// attract_minutes, dim_minutes) over the defaults; blanks around name and
/// value are passed over, a `#` at a line's start or after a blank begins a
/// comment, and blank lines, unknown names and values that do not parse
/// change nothing. A quit key is a single printable character or `^A` to
/// `^Z`.
CabinetSettings parseCabinetSettings(const std::vector<std::string>& lines);

/// The file from the store, parsed; the defaults when it is missing.
CabinetSettings readCabinetSettings(FileStore& store);

/// The whole of a file of the store, split into lines (CR LF or LF), or
/// nothing when it is missing or cannot be read.
std::vector<std::string> readStoreLines(FileStore& store, std::string_view dosName);

}  // namespace quorvist
