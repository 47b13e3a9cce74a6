#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorvist {

/// The native path of a DOS path, relative to the current directory.
/// '\' and '/' both separate components. Each component is taken as it
/// exists on disk: exactly, or else with letter case ignored (DOS names
/// have no case); a component that does not exist yet is lower-cased, the
/// case MAME on Linux looks for. A drive ("D:") stands for the root of the
/// file system, so "D:\GAMES\ROMS" is looked up as /games/roms.
std::filesystem::path nativePath(std::string_view dosPath);

/// nativePath for a series of look-ups among entries that the caller
/// creates itself (an unpack of thousands of files): each directory is read
/// once, and the entries the caller makes are recorded as it makes them,
/// so that no look-up reads a directory again. Entries made by anyone else
/// meanwhile are not seen.
class PathLookup {
 public:
  /// What nativePath gives for the DOS path, as far as the recorded
  /// listings tell.
  std::filesystem::path nativePath(std::string_view dosPath);
  /// Records an entry just made at the native path (as nativePath gave it).
  void created(const std::filesystem::path& path);

 private:
  struct Listing {
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byUpperName;  // the first in name order
    void add(std::string name);
  };
  Listing& listing(const std::filesystem::path& directory);
  std::unordered_map<std::string, Listing> listings_;
};

/// True for a name that stays inside the directory it is put in: not empty,
/// not "." or "..", and holding no '\', '/' or ':'.
bool isPlainName(std::string_view name);

/// True when the DOS path stays below the current directory: relative, no
/// drive, and no ".." component.
bool staysInCurrentDirectory(std::string_view dosPath);

}  // namespace quorvist
