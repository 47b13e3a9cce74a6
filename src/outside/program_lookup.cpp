/*
 * Turns a program name into the path of an executable file, or nothing. Both searches share one
 * test, a regular file with execute permission, and differ in where they look: below "." with the
 * name passed through nativePath, or in the directories of a search list in order, with the name
 * taken as given.
 */
#include "outside/program_lookup.h"

#include <unistd.h>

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

}  // namespace

std::optional<fs::path> programInCurrentDirectory(std::string_view name) {
  const fs::path found = fs::path(".") / nativePath(name);
  if (isProgramFile(found)) return found;
  return std::nullopt;
}

std::optional<fs::path> programOnSearchPath(std::string_view name, std::string_view searchPath) {
  std::string_view rest = searchPath;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view directory = rest.substr(0, colon);
    // Without a further colon the rest becomes empty and the loop ends: "/a::/b" tries /a, skips
    // the empty entry, then tries /b.
    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    if (directory.empty()) continue;
    const fs::path candidate = fs::path(directory) / name;
    if (isProgramFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> findOutsideProgram(std::string_view program) {
  if (upper(program) == "PICTVIEW.EXE") return programInCurrentDirectory("pictview.exe");
  return std::nullopt;
}

}  // namespace quorvist
