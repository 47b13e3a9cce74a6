#include "outside/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>

#include "console/dos_path.h"
#include "console/text_ops.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

bool isProgramFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// The file in the current directory, its name found with letter case
// ignored, as a path that exec does not search for.
std::optional<fs::path> inCurrentDirectory(std::string_view name) {
  const fs::path found = fs::path(".") / nativePath(name);
  if (isProgramFile(found)) return found;
  return std::nullopt;
}

std::optional<fs::path> onSearchPath(std::string_view name) {
  const char* searchPath = std::getenv("PATH");
  std::string_view rest = searchPath == nullptr ? "" : searchPath;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view directory = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    // An empty entry would mean the current directory, already searched.
    if (directory.empty()) continue;
    const fs::path candidate = fs::path(directory) / name;
    if (isProgramFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

bool namesMame(std::string_view program) {
  const std::string name = upper(program);
  return name == "MAME" || name == "MAME.EXE";
}

std::optional<fs::path> findOutsideProgram(std::string_view program) {
  if (namesMame(program)) {
    if (auto found = inCurrentDirectory("mame.exe")) return found;
    if (auto found = inCurrentDirectory("mame")) return found;
    return onSearchPath("mame");
  }
  if (upper(program) == "PICTVIEW.EXE") return inCurrentDirectory("pictview.exe");
  return std::nullopt;
}

std::optional<ExecutableIdentity> executableIdentity(const fs::path& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  struct stat status {};
  if (::stat(resolved, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return ExecutableIdentity{.resolvedPath = resolved,
                            .device = static_cast<std::uint64_t>(status.st_dev),
                            .inode = static_cast<std::uint64_t>(status.st_ino),
                            .size = static_cast<std::int64_t>(status.st_size),
                            .modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec),
                            .modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

std::optional<ExecutableIdentity> mameIdentity() {
  const auto executable = findOutsideProgram("mame");
  if (!executable) return std::nullopt;
  return executableIdentity(*executable);
}

}  // namespace quorvist
