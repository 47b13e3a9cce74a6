#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "mame/machine_facts.h"

namespace quorvist {

/// A MachineFactsTable as bytes, for the listing cache to keep beside the
/// listing under the same MAME identity (the cache adds its own header,
/// identity and atomic rename; these bytes check themselves as well).
///
/// The bytes are a version tag, the length and checksum of what follows,
/// then the table's storage: its texts, then its arrays of records as a
/// little-endian host holds them (the padding zero), so that a load reads
/// them into place. Bytes of another
/// version or program, damaged, cut short or followed by more, or whose
/// parts do not hold together are a miss: read whole or not at all, and
/// never more memory than the bytes themselves justify.

/// The bytes of the table.
std::string machineFactsBytes(const MachineFactsTable& table);
/// The same bytes handed on in pieces, so that they are never held whole.
void writeMachineFactsBytes(const MachineFactsTable& table,
                            const std::function<void(std::string_view)>& deliver);

/// The table the bytes hold; nothing when they are not a whole, sound
/// table of this version.
std::optional<MachineFactsTable> machineFactsFromBytes(std::string_view bytes);
/// The same, the bytes (`length` of them) read in order by `read`, which
/// fills the span it is given straight from where they are kept and is
/// false when it cannot: the table's parts are read into place, with no
/// copy of the bytes beside them.
std::optional<MachineFactsTable> machineFactsFromReads(std::uint64_t length,
                                                       const std::function<bool(std::span<char>)>& read);

}  // namespace quorvist
