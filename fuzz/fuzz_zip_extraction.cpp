// Any bytes as a ZIP archive unpack into the target directory and nowhere
// else: afterwards the scratch directory holds the archive and the target
// only, and nothing below the target is a link.
#include <filesystem>
#include <system_error>

#include "fuzz_directory.h"
#include "outside/zip_extraction.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::fuzzing::writeInput("input.zip", data, size);
  const fs::path scratch = quorvist::fuzzing::scratchDirectory();
  std::error_code error;
  fs::remove_all(scratch / "out", error);
  fs::create_directory(scratch / "out");
  quorvist::extractArchive(scratch / "input.zip", "out", false);
  quorvist::extractArchive(scratch / "input.zip", "out", true);
  for (const auto& entry : fs::directory_iterator(scratch)) {
    const std::string name = entry.path().filename().string();
    if (name != "input.zip" && name != "out") abort();
  }
  for (const auto& entry : fs::recursive_directory_iterator(scratch / "out")) {
    if (entry.is_symlink()) abort();
  }
  return 0;
}
