#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mame/machine_facts.h"

namespace quorvist {

/// A MachineFactsTable as bytes, for the listing cache to keep beside the
/// listing under the same MAME identity (the cache adds its own header,
/// identity and atomic rename; these bytes check themselves as well).
///
/// The bytes are a version tag, the length and checksum of what follows,
/// then the table's storage, every number little-endian. Bytes of another
/// version or program, damaged, cut short or followed by more, or whose
/// parts do not hold together are a miss: read whole or not at all, and
/// never more memory than the bytes themselves justify.

/// The bytes of the table.
std::string machineFactsBytes(const MachineFactsTable& table);

/// The table the bytes hold; nothing when they are not a whole, sound
/// table of this version.
std::optional<MachineFactsTable> machineFactsFromBytes(std::string_view bytes);

}  // namespace quorvist
