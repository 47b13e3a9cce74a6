#include "outside/directory_prefetch.h"

#include <system_error>
#include <utility>

#include "console/blocked_signals.h"

namespace quorvist {

DirectoryPrefetch::DirectoryPrefetch(Directories directories) : directories_(directories) {
  // Signals stay the maker's: the thread starts with every one blocked.
  const BlockedSignals signalsStayHere;
  try {
    thread_ = std::thread([this] { readAll(); });
  } catch (const std::system_error&) {
    // No thread to be had: every directory is read when it is used.
  }
}

DirectoryPrefetch::~DirectoryPrefetch() { join(); }

void DirectoryPrefetch::readAll() noexcept {
  try {
    for (const std::filesystem::path& directory : directories_()) {
      if (auto reading = readStampedDirectory(directory, kMostEntries))
        readings_.insert_or_assign(directory, std::move(*reading));
    }
  } catch (...) {
    // Out of memory: what was read is dropped, and read again when used.
    readings_.clear();
  }
}

void DirectoryPrefetch::join() {
  if (thread_.joinable()) thread_.join();
}

EarlyReadings DirectoryPrefetch::readings() {
  join();
  return std::exchange(readings_, {});
}

}  // namespace quorvist
