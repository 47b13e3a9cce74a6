/*
 * Creates a temporary directory on the first scratchDirectory call, moves the process into it and
 * registers its removal at exit. writeInput goes through the same call, so it needs no setup.
 * Relative arguments must be resolved before that move, while the starting directory is still
 * current.
 */
#include "fuzz_directory.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace quorvist::fuzzing {

namespace {

fs::path made;

void removeScratch() {
  std::error_code error;
  // Leaves the directory before deleting it; the error codes keep a failure from throwing during
  // exit.
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(made, error);
}

}  // namespace

const fs::path& scratchDirectory() {
  static const bool inDirectory = [] {
    std::string pattern = (fs::temp_directory_path() / "quorvist-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    made = pattern;
    std::atexit(removeScratch);
    fs::current_path(made);
    return true;
  }();
  (void)inDirectory;
  return made;
}

void writeInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  // Truncating keeps the tail of a longer earlier input out of this one.
  std::ofstream out{scratchDirectory() / std::string(name), std::ios::binary | std::ios::trunc};
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace quorvist::fuzzing

// Before libFuzzer reads its arguments: every argument that is not an
// option ("-name=value") and names something that exists becomes absolute.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> absolute;
  // Reserved up front because argv keeps pointers into these strings, which a reallocation could
  // move.
  absolute.reserve(static_cast<std::size_t>(*argc));
  for (int i = 1; i < *argc; ++i) {
    const std::string_view argument = (*argv)[i];
    std::error_code error;
    if (argument.starts_with('-') || !fs::exists(argument, error)) continue;
    absolute.push_back(fs::absolute(argument).string());
    (*argv)[i] = absolute.back().data();
  }
  return 0;
}
