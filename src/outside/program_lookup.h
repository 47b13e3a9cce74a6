#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvist {

/// True for the program names that mean MAME: "mame" and "mame.exe",
/// letter case ignored.
bool namesMame(std::string_view program);

/// The file that runs for an outside program's name, letter case ignored:
/// for MAME a regular executable file mame.exe or mame in the current
/// directory (as "./name"), else mame on PATH; for "pictview.exe" that
/// file in the current directory only. Nothing when there is none, and
/// for every other name.
std::optional<std::filesystem::path> findOutsideProgram(std::string_view program);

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

/// The identity of the MAME that the program runs (the file that
/// findOutsideProgram finds for "mame"); nothing when there is none.
std::optional<ExecutableIdentity> mameIdentity();

}  // namespace quorvist
