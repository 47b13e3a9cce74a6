#include "mame/machine_facts_cache.h"

#include <optional>
#include <string>
#include <string_view>

#include "mame/listing_cache.h"
#include "mame/machine_facts_store.h"

namespace quorvist {

std::shared_ptr<const MachineFactsTable> cachedMachineFacts(const ExecutableIdentity& executable) {
  std::string bytes;
  if (!replayCachedEntry(CacheEntryKind::machineFacts, executable,
                         [&bytes](std::string_view piece) { bytes.append(piece); })) {
    return nullptr;
  }
  std::optional<MachineFactsTable> table = machineFactsFromBytes(bytes);
  if (!table) return nullptr;
  return std::make_shared<const MachineFactsTable>(std::move(*table));
}

void storeMachineFacts(const ExecutableIdentity& executable, const MachineFactsTable& table) {
  ListingStore store(executable, CacheEntryKind::machineFacts);
  writeMachineFactsBytes(table, [&store](std::string_view piece) { store.append(piece); });
  store.commit();
}

}  // namespace quorvist
