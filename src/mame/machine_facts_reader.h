#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mame/machine_facts.h"

namespace quorvist {

/// The size of the fragments the reader reads side by side.
inline constexpr std::size_t kMachineFactsFragment = std::size_t{1} << 17;

/// Reads MAME's -listxml as it arrives, in pieces of any size, into a
/// MachineFactsTable: a streaming parse through expat, so the document
/// (269 MB for MAME 0.251) is never held, only a few fragments of it. A
/// single expat is slower than MAME writes, so the document is cut where
/// MAME starts a machine and up to four fragments of about 128 KB are read
/// side by side, each on a thread of its own, while feed() returns.
///
/// The document is MAME's: a root element `mame` holding `machine`
/// elements. Whatever MAME may leave out or write oddly is taken as far as
/// it makes sense (a missing attribute takes MAME's default, a number that
/// is not one counts 0, a machine without a valid name is skipped); what
/// is not well-formed XML, ends early, has another root or declares
/// entities of its own is a failure, and a failed document hands out no
/// table at all; so is one without a machine's start in 64 MB. Made for
/// one document, fed from one thread: after finish() it is spent.
///
/// The caller (the background reading of the facts) feeds what the child's
/// pipe delivers, shows machinesRead() as progress, and stores the table
/// that finish() hands out.
class MachineFactsReader {
 public:
  /// Fragments of about `fragmentSize` bytes are read side by side; the
  /// table is made for about `expectedMachines` (0: not known), so it need
  /// not grow while the fragments are read.
  explicit MachineFactsReader(std::size_t fragmentSize = kMachineFactsFragment,
                              std::size_t expectedMachines = 0);
  ~MachineFactsReader();
  MachineFactsReader(const MachineFactsReader&) = delete;
  MachineFactsReader& operator=(const MachineFactsReader&) = delete;

  /// Reads the next piece; false once the document is known to be bad
  /// (then every later piece is ignored). With four fragments in flight
  /// it waits for the oldest (a few milliseconds).
  bool feed(std::string_view bytes);
  /// The table when the whole document has been read and was sound;
  /// nothing otherwise.
  std::optional<MachineFactsTable> finish();

  /// Machine elements read to their end so far, valid or not (the
  /// fragments still being read not yet counted).
  std::size_t machinesRead() const;
  /// Why the document failed, for a log line; empty while it has not.
  const std::string& failure() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace quorvist
