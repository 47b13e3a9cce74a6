/*
 * Recognises MAME's program names, finds the executable to start and describes the file behind it.
 * The path findMame returns is what executableIdentity takes. No state is kept here between calls.
 */
#include "mame/mame_program.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "console/text_ops.h"
#include "outside/program_lookup.h"

namespace fs = std::filesystem;

namespace quorvist {

bool namesMame(std::string_view program) {
  const std::string name = upper(program);
  return name == "MAME" || name == "MAME.EXE";
}

std::optional<fs::path> findMame(std::string_view searchPath, std::string_view fallbackDirectories) {
  // The first hit wins: a mame.exe in the current directory beats a mame beside it, and the
  // fallback directories count only when the search path gives nothing.
  if (auto found = programInCurrentDirectory("mame.exe")) return found;
  if (auto found = programInCurrentDirectory("mame")) return found;
  if (auto found = programOnSearchPath("mame", searchPath)) return found;
  return programOnSearchPath("mame", fallbackDirectories);
}

std::optional<ExecutableIdentity> executableIdentity(const fs::path& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  // The status is taken at the resolved path, so a link gives the identity of its target and two
  // links to one file compare equal.
  struct stat status {};
  if (::stat(resolved, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return ExecutableIdentity{.resolvedPath = resolved,
                            .device = static_cast<std::uint64_t>(status.st_dev),
                            .inode = static_cast<std::uint64_t>(status.st_ino),
                            .size = static_cast<std::int64_t>(status.st_size),
                            .modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec),
                            .modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace quorvist
