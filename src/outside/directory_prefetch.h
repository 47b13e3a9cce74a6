#pragma once

#include <cstddef>
#include <filesystem>
#include <thread>
#include <vector>

#include "outside/directory_reading.h"

namespace quorvist {

/// Reads native directories on a thread of its own while its maker goes
/// on with other work, for a use that takes each reading only where it is
/// still current (DirectoryReadings). The thread also finds which
/// directories to read, so that nothing it makes lies in the maker's heap
/// meanwhile. It leaves every signal to the thread that made the object and
/// never throws; it is joined when the readings are handed over or, at the
/// latest, when the object ends.
class DirectoryPrefetch {
 public:
  /// A larger directory is left to be read when it is used: its reading
  /// would hold megabytes while the maker does its own work (a start sorts
  /// MAME's listing meanwhile), memory that the maker's thread cannot reuse.
  static constexpr std::size_t kMostEntries = 20000;

  using Directories = std::vector<std::filesystem::path> (*)();

  /// Reads the directories that `directories`, called on the thread, names.
  explicit DirectoryPrefetch(Directories directories);
  ~DirectoryPrefetch();
  DirectoryPrefetch(const DirectoryPrefetch&) = delete;
  DirectoryPrefetch& operator=(const DirectoryPrefetch&) = delete;

  /// Waits for the thread and hands over the readings of the directories
  /// that could be read, up to kMostEntries entries each (none where no
  /// thread could start); empty once handed over.
  EarlyReadings readings();

 private:
  void readAll() noexcept;
  void join();

  Directories directories_;
  EarlyReadings readings_;
  std::thread thread_;
};

}  // namespace quorvist
