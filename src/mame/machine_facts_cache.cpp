/*
 * Joins the table's byte format to the listing cache through callbacks, so both loading and
 * storing pass the bytes along in pieces.
 */
#include "mame/machine_facts_cache.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "mame/listing_cache.h"
#include "mame/machine_facts_store.h"

namespace quorvist {

std::shared_ptr<const MachineFactsTable> cachedMachineFacts(const ExecutableIdentity& executable) {
  CachedEntryReader entry(CacheEntryKind::machineFacts, executable);
  const std::optional<std::uint64_t> length = entry.length();
  if (!length) return nullptr;
  std::optional<MachineFactsTable> table =
      machineFactsFromReads(*length, [&entry](std::span<char> into) { return entry.read(into); });
  // A table that parsed is still dropped unless the entry, asked after the reads, reports itself
  // whole.
  if (!table || !entry.whole()) return nullptr;
  return std::make_shared<const MachineFactsTable>(std::move(*table));
}

void storeMachineFacts(const ExecutableIdentity& executable, const MachineFactsTable& table) {
  ListingStore store(executable, CacheEntryKind::machineFacts);
  writeMachineFactsBytes(table, [&store](std::string_view piece) { store.append(piece); });
  // Comes last, once every piece has been appended.
  store.commit();
}

}  // namespace quorvist
