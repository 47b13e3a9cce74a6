#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "mame/machine_facts.h"
#include "mame/mame_program.h"

namespace quorvist {

class StreamingChild;
class MachineFactsReader;

/// How much of MAME's -listxml one pass reads at most, and for how long it
/// goes on reading what MAME writes meanwhile: the caller's loop passes
/// every 15 ms or so, and a pipe's worth each time would leave MAME
/// waiting for the reader.
inline constexpr std::size_t kFactsPassBytes = std::size_t{4} << 20;
inline constexpr std::chrono::milliseconds kFactsPassTime{12};
/// A -listxml that brings nothing for this long is taken as hung.
inline constexpr std::chrono::seconds kFactsSilenceLimit{60};

/// MAME's machine facts read while the program goes on: one background
/// child runs `MAME -listxml` at the lowest priority, and each pass of the
/// caller's loop reads a bounded part of what it printed into the facts
/// reader, never waiting for it. A document that MAME ended well and that
/// was whole and sound is stored in the listing cache under the
/// executable's identity and handed out; one that failed, was cut short,
/// was not MAME's document or went silent is dropped and nothing is stored,
/// so the next start asks again. Ending the reading (stop(), or the
/// object's end) ends the child and stores nothing.
class MachineFactsReading {
 public:
  explicit MachineFactsReading(std::chrono::milliseconds silenceLimit = kFactsSilenceLimit);
  ~MachineFactsReading();
  MachineFactsReading(const MachineFactsReading&) = delete;
  MachineFactsReading& operator=(const MachineFactsReading&) = delete;

  /// Starts reading what `executable` tells, to be stored under
  /// `identity`; a reading under way is ended first. False when the child
  /// could not be started.
  bool start(const std::filesystem::path& executable, const ExecutableIdentity& identity);
  /// One pass: reads what waits on the pipe and what arrives within
  /// kFactsPassTime, at most kFactsPassBytes.
  /// The table, once, when the reading has ended well (it is stored
  /// then); null otherwise.
  std::shared_ptr<const MachineFactsTable> pass();
  /// True while a child is being read.
  bool running() const { return child_ != nullptr; }
  /// The machines read so far.
  std::size_t machinesRead() const;
  /// Ends the reading under way, if any: its child ends, nothing is stored.
  void stop();

 private:
  std::chrono::milliseconds silenceLimit_;
  std::chrono::steady_clock::time_point lastBytes_{};
  std::unique_ptr<StreamingChild> child_;
  std::unique_ptr<MachineFactsReader> reader_;
  ExecutableIdentity identity_;
};

}  // namespace quorvist
