#pragma once

#include <filesystem>
#include <map>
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

/// Readings of directories kept for reuse: while the object lives, each
/// directory is read from disk once, and entries made or removed after
/// that are not seen. For a caller that lists one directory several ways
/// in a row, writing nothing into it that the listings could name.
class DirectoryReadings {
 public:
  /// The directory's entries, as readDirectory gives them.
  const std::vector<ReadEntry>& of(const std::filesystem::path& directory);

 private:
  std::map<std::filesystem::path, std::vector<ReadEntry>> readings_;
};

}  // namespace quorvist
