#include "fuzz_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quorvist::fuzzing {

void writeInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
  static const bool inDirectory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvist-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    std::filesystem::current_path(pattern);
    return true;
  }();
  (void)inDirectory;
  std::ofstream out{std::string(name), std::ios::binary | std::ios::trunc};
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace quorvist::fuzzing
