#pragma once

#include <filesystem>
#include <string_view>

namespace quorvist {

/// The native path of a DOS path, relative to the current directory.
/// '\' and '/' both separate components. Each component is taken as it
/// exists on disk: exactly, or else with letter case ignored (DOS names
/// have no case); a component that does not exist yet is lower-cased, the
/// case MAME on Linux looks for. A drive ("D:") stands for the root of the
/// file system, so "D:\GAMES\ROMS" is looked up as /games/roms.
std::filesystem::path nativePath(std::string_view dosPath);

/// True for a name that stays inside the directory it is put in: not empty,
/// not "." or "..", and holding no '\', '/' or ':'.
bool isPlainName(std::string_view name);

/// True when the DOS path stays below the current directory: relative, no
/// drive, and no ".." component.
bool staysInCurrentDirectory(std::string_view dosPath);

}  // namespace quorvist
