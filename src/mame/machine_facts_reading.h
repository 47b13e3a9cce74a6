#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "mame/machine_facts.h"
#include "mame/mame_program.h"

namespace quorvist {

/// A -listxml that brings nothing for this long is taken as hung.
inline constexpr std::chrono::seconds kFactsSilenceLimit{60};

/// MAME's machine facts read while the program goes on: one background
/// child runs `MAME -listxml` at the lowest priority, and a thread of the
/// reading's own reads its pipe into the facts reader as fast as MAME
/// writes, so MAME never waits for the caller's loop, which only asks
/// whether the reading is over. A document that MAME ended well and that
/// was whole and sound is stored in the listing cache under the
/// executable's identity and handed out; one that failed, was cut short,
/// was not MAME's document or went silent is dropped and nothing is stored,
/// so the next start asks again. Ending the reading (stop(), or the
/// object's end) ends the child and stores nothing. The thread takes no
/// signals: they stay the caller's.
class MachineFactsReading {
 public:
  explicit MachineFactsReading(std::chrono::milliseconds silenceLimit = kFactsSilenceLimit);
  ~MachineFactsReading();
  MachineFactsReading(const MachineFactsReading&) = delete;
  MachineFactsReading& operator=(const MachineFactsReading&) = delete;

  /// Starts reading what `executable` tells, to be stored under
  /// `identity`, its table made for about `expectedMachines` (0: not
  /// known); a reading under way is ended first. False when the child
  /// could not be started.
  bool start(const std::filesystem::path& executable, const ExecutableIdentity& identity,
             std::size_t expectedMachines = 0);
  /// Never waits: the table, once, when the reading has ended well (it
  /// is stored then); null otherwise. A reading that ended, well or not,
  /// is no longer running() after it.
  std::shared_ptr<const MachineFactsTable> pass();
  /// True while a reading is under way or its end has not been passed.
  bool running() const { return work_ != nullptr; }
  /// The machines read so far.
  std::size_t machinesRead() const;
  /// Ends the reading under way, if any: its child ends, nothing is stored.
  void stop();

  struct Work;

 private:
  std::chrono::milliseconds silenceLimit_;
  std::unique_ptr<Work> work_;
};

}  // namespace quorvist
