#include "program/machine_facts_source.h"

#include <future>
#include <optional>
#include <system_error>
#include <utility>

#include "console/blocked_signals.h"
#include "console/memory_reuse.h"
#include "mame/machine_facts_cache.h"
#include "mame/mame_bridge.h"
#include "program/program.h"

namespace quorvist {

namespace {

bool factsApply(const Program& program) { return mameNeedsBridge(program.state.mameVersion); }

std::optional<ExecutableIdentity> mameIdentity(const Program& program) {
  const auto executable = program.mame.executable();
  if (!executable) return std::nullopt;
  return executableIdentity(*executable);
}

// 45294 as "45,294".
std::string groupedNumber(std::size_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// The listing's machines, as the game database counted its lines; 0 when
// it was not counted.
std::size_t listedMachines(const Program& program) {
  const std::optional<long> lines = program.state.databaseLineCount;
  return lines && *lines > 0 ? static_cast<std::size_t>(*lines) : 0;
}

void startReading(Program& program) {
  program.factsSought = true;
  // The reading goes on beside the panel, perhaps for minutes: what the
  // start kept of its memory goes back first.
  returnFreedMemory();
  const auto executable = program.mame.executable();
  if (!executable) return;
  const auto identity = executableIdentity(*executable);
  if (identity) program.factsReading.start(*executable, *identity, listedMachines(program));
}

}  // namespace

void startLoadingCachedMachineFacts(Program& program) {
  if (program.mame.listingCacheUse() != ListingCacheUse::readAndStore) return;
  const auto identity = mameIdentity(program);
  if (!identity) return;
  const auto load = [identity = *identity] { return cachedMachineFacts(identity); };
  // Signals stay the main thread's, as they were: the load's thread starts
  // with every one of them blocked.
  const BlockedSignals signalsStayHere;
  try {
    program.cachedFactsLoad = std::async(std::launch::async, load);
  } catch (const std::system_error&) {
    // No thread to be had: the load runs when its table is asked for.
    program.cachedFactsLoad = std::async(std::launch::deferred, load);
  }
}

void loadCachedMachineFacts(Program& program) {
  if (!program.cachedFactsLoad.valid()) return;
  std::shared_ptr<const MachineFactsTable> loaded = program.cachedFactsLoad.get();
  if (factsApply(program)) program.machineFacts = std::move(loaded);
}

void passMachineFactsReading(Program& program) {
  if (program.machineFacts || !factsApply(program)) return;
  if (!program.factsSought) startReading(program);
  if (!program.factsReading.running()) return;
  if (auto table = program.factsReading.pass()) program.machineFacts = std::move(table);
  if (program.factsReading.running()) {
    program.bottomRow.set(BottomRowSlot::progress,
                          machineFactsProgress(program.factsReading.machinesRead(), listedMachines(program)));
  } else {
    program.bottomRow.clear(BottomRowSlot::progress);
  }
}

void endMachineFactsReading(Program& program) {
  if (!program.factsReading.running()) return;
  program.factsReading.stop();
  program.factsSought = false;
  program.bottomRow.clear(BottomRowSlot::progress);
}

std::string machineFactsProgress(std::size_t read, std::size_t known) {
  std::string text = "Reading MAME's machine facts: " + groupedNumber(read);
  // The listing lacks the machines whose names do not fit its layout, so
  // its count is passed near the end.
  if (known >= read) text += " of " + groupedNumber(known);
  return text;
}

}  // namespace quorvist
