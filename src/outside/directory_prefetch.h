#pragma once

#include <filesystem>
#include <thread>
#include <vector>

#include "outside/directory_reading.h"

namespace quorvist {

/// Reads native directories on a thread of its own while its maker goes
/// on with other work, for a use that takes each reading only where it is
/// still current (DirectoryReadings). The thread leaves every signal to
/// the thread that made the object and never throws; it is joined when the
/// readings are handed over or, at the latest, when the object ends.
class DirectoryPrefetch {
 public:
  explicit DirectoryPrefetch(std::vector<std::filesystem::path> directories);
  ~DirectoryPrefetch();
  DirectoryPrefetch(const DirectoryPrefetch&) = delete;
  DirectoryPrefetch& operator=(const DirectoryPrefetch&) = delete;

  /// Waits for the thread and hands over the readings of the directories
  /// that could be read (none where no thread could start); empty once
  /// handed over.
  EarlyReadings readings();

 private:
  void readAll() noexcept;
  void join();

  std::vector<std::filesystem::path> directories_;
  EarlyReadings readings_;
  std::thread thread_;
};

}  // namespace quorvist
