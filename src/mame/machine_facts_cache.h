#pragma once

#include <memory>

#include "mame/machine_facts.h"
#include "mame/mame_program.h"

namespace quorvist {

/// The machine facts kept in the listing cache beside the listing, as an
/// entry of their own under the same executable's identity
/// (listing_cache.h, machine_facts_store.h): read whole or not at all, and
/// a miss whenever the entry is missing, damaged, cut short, of another
/// version or of another executable.

/// The facts stored for this executable; null on a miss.
std::shared_ptr<const MachineFactsTable> cachedMachineFacts(const ExecutableIdentity& executable);

/// Stores the facts for this executable, replacing what was stored; a
/// cache that cannot be written keeps nothing, never an error.
void storeMachineFacts(const ExecutableIdentity& executable, const MachineFactsTable& table);

}  // namespace quorvist
