#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvist {

/// One entry of a directory, as read from disk.
struct ReadEntry {
  std::string key;   ///< the name upper-cased: the sort order
  std::string name;  ///< as it is on disk
  bool directory;    ///< a link counts as what it leads to
};

/// The entries of a native directory, hidden ones (names beginning with
/// '.') left out, in name order: letter case ignored, ties broken by the
/// name itself. None when the directory cannot be read.
std::vector<ReadEntry> readDirectory(const std::filesystem::path& directory);

/// What a directory was as its reading began: its identity and times, from
/// the opened directory before any entry was read, and the wall-clock time
/// (CLOCK_REALTIME) the reading began. Times in nanoseconds since 1970.
struct DirectoryStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modified = 0;  ///< st_mtim
  std::int64_t changed = 0;   ///< st_ctim
  std::int64_t began = 0;
};

/// A reading made ahead of its use, with what tells whether it still
/// stands for its directory.
struct StampedReading {
  DirectoryStamp stamp;
  std::vector<ReadEntry> entries;
  /// Some entry's kind is what a link led to: the link's target can change
  /// while the directory does not.
  bool followedLinks = false;
};

/// Readings made ahead, by native directory.
using EarlyReadings = std::map<std::filesystem::path, StampedReading>;

/// How recent a directory's times may be for a reading to be trusted: a
/// change made in the same clock tick as the reading could hide behind a
/// timestamp that close to it.
constexpr std::int64_t kRacyMarginNanoseconds = 2'000'000'000;

/// The directory's entries as readDirectory gives them, stamped; none
/// when it cannot be opened or holds more than `mostEntries`.
std::optional<StampedReading> readStampedDirectory(const std::filesystem::path& directory,
                                                   std::size_t mostEntries);

/// True when the reading may stand in for a fresh one of the directory:
/// the path leads to the same directory (device and inode) with the same
/// modification and change times as when it was read, both older than the
/// reading's beginning by more than kRacyMarginNanoseconds, and no entry's
/// kind came through a link.
bool stillCurrent(const std::filesystem::path& directory, const StampedReading& reading);

/// Readings of directories kept for reuse: while the object lives, each
/// directory is read from disk once, and entries made or removed after
/// that are not seen. For a caller that lists one directory several ways
/// in a row, writing nothing into it that the listings could name.
class DirectoryReadings {
 public:
  DirectoryReadings() = default;
  /// The first reading of a directory is taken from `early` (which must
  /// outlive the object) where it is still current; it leaves `early`
  /// either way.
  explicit DirectoryReadings(EarlyReadings* early) : early_(early) {}

  /// The directory's entries, as readDirectory gives them.
  const std::vector<ReadEntry>& of(const std::filesystem::path& directory);

 private:
  std::vector<ReadEntry> firstReading(const std::filesystem::path& directory);

  EarlyReadings* early_ = nullptr;
  std::map<std::filesystem::path, std::vector<ReadEntry>> readings_;
};

}  // namespace quorvist
