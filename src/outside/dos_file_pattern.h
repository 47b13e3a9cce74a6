#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outside/directory_reading.h"

namespace quorvist {

/// True when the text holds a DOS wildcard ('*' or '?').
bool hasWildcard(std::string_view text);

/// True when the name matches the DOS pattern, letter case ignored: '*'
/// stands for any run of characters, '?' for any one; a pattern ending in
/// ".*" also matches a name without an extension ("*.*" matches every
/// name). A pattern without wildcards matches the name itself.
bool matchesPattern(std::string_view pattern, std::string_view name);

/// One directory entry that a file pattern names.
struct FoundEntry {
  std::string name;  ///< as it is on disk
  bool directory = false;
};

/// The entries that a file pattern names, and the directory they
/// are in. Paths are made only on request: a listing of a ROM directory
/// needs thousands of names and no path.
struct FoundEntries {
  std::filesystem::path directory;  ///< native; empty for the current directory
  std::vector<FoundEntry> entries;

  /// The entry's native path, relative to the current directory where the
  /// pattern is.
  std::filesystem::path pathOf(const FoundEntry& entry) const { return directory / entry.name; }
};

/// The one entry that a DOS path names, found as nativePath finds it: the
/// exact name, else one entry that differs in letter case only. Wildcards
/// in it are plain characters. None when nothing is there, or when the
/// path ends in "." or ".." or a separator.
FoundEntries findNamedEntry(std::string_view dosPath);

/// The native directory whose entries findEntries matches against the
/// pattern's last component (found by nativePath); empty for the current
/// directory.
std::filesystem::path patternDirectory(std::string_view dosSpec);

/// The entries that a DOS file pattern such as "ROMS\*.zip" names:
/// all but its last component lead to a directory (found by nativePath),
/// the last component is matched against that directory's entries by
/// matchesPattern; a last component without wildcards names one entry, as
/// findNamedEntry finds it. A pattern ending in a separator, or naming a
/// drive alone, names every entry. Hidden entries (names beginning with
/// '.') are left out. In name order, letter case ignored; none when the
/// directory does not exist. The directory is read from disk, or taken
/// from `readings` where given.
FoundEntries findEntries(std::string_view dosSpec, DirectoryReadings* readings = nullptr);

}  // namespace quorvist
