#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvist {

/// True for the program names that mean MAME: "mame" and "mame.exe",
/// letter case ignored.
bool namesMame(std::string_view program);

/// Where Debian installs MAME (/usr/games, which root's PATH lacks): looked
/// in when no PATH entry has it.
inline constexpr std::string_view kDebiansMameDirectories = "/usr/games";

/// The MAME file that runs: a regular executable file mame.exe or mame in
/// the current directory (as "./name", letter case ignored), else mame in
/// the first directory of `searchPath` (PATH's value) that has one, else in
/// the first of `fallbackDirectories` (the same form); nothing when there
/// is none.
std::optional<std::filesystem::path> findMame(std::string_view searchPath,
                                              std::string_view fallbackDirectories);

/// What tells one installed executable from another, and from itself
/// after it was replaced or changed: the file that its path resolves to
/// (links followed, an absolute path), that file's device and inode, its
/// size and its modification time to the nanosecond.
struct ExecutableIdentity {
  std::filesystem::path resolvedPath;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const ExecutableIdentity&) const = default;
};

/// The identity of the file at `path`; nothing when it cannot be resolved
/// or is not a regular file.
std::optional<ExecutableIdentity> executableIdentity(const std::filesystem::path& path);

}  // namespace quorvist
