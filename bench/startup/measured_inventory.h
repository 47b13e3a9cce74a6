#pragma once

namespace quorvist::bench {

/// The argument that makes a benchmark binary the measured inventory.
inline constexpr const char* kMeasuredInventory = "--measured-inventory";

/// The measured child: in `directory`, the ROM paths read as the start
/// reads them, then the ROM set inventory alone (every ROM directory
/// listed, the listings joined and sorted, havelist.txt written). Prints
/// its seconds to standard output; the exit status is 0 when it ran.
int measuredInventory(const char* directory);

}  // namespace quorvist::bench
