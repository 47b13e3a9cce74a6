#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/file_store.h"

namespace quorvist {

/// How the program behaves on an arcade cabinet: off unless `--cabinet` or
/// the front-end settings of the MAME directory turn it on.
struct CabinetSettings {
  bool on = false;
  /// The key text that quits besides the controllers' Select+Start hold;
  /// empty when only the hold quits.
  std::string quitKey;
  int attractIdleMinutes = 0;  ///< idle minutes before a game plays by itself; 0: never
  int attractRunMinutes = 2;   ///< how long such a game plays
  int dimMinutes = 10;         ///< minutes without input before the screen dims; 0: never
};

/// A named value of the front-end settings, or nothing when it is not set.
using SettingValue = std::function<std::optional<std::string_view>(std::string_view name)>;

/// Reads the cabinet settings from the front-end settings over the
/// defaults: `cabinet` (on or off), `cabinet.quit_key`,
/// `cabinet.attract_idle_minutes`, `cabinet.attract_minutes` and
/// `cabinet.dim_minutes`. A value that does not parse changes nothing. A
/// quit key is a single printable character or `^A` to `^Z`.
CabinetSettings parseCabinetSettings(const SettingValue& valueOf);

/// The whole of a file of the store, split into lines (CR LF or LF), or
/// nothing when it is missing or cannot be read.
std::vector<std::string> readStoreLines(FileStore& store, std::string_view dosName);

}  // namespace quorvist
