// DOS paths of any bytes: a path the containment check lets through stays
// below the current directory as nativePath finds it, the cached look-up
// answers as nativePath does, and a plain name is one component.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "console/dos_path.h"
#include "fuzz_directory.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool laidOut = [] {
    const fs::path scratch = quorvist::fuzzing::scratchDirectory();
    fs::create_directories(scratch / "Roms" / "Pacman");
    std::ofstream(scratch / "Roms" / "GALAGA.zip").put('x');
    std::ofstream(scratch / "Roms" / "galaga.ZIP").put('x');
    return true;
  }();
  (void)laidOut;
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  if (path.find('\0') != std::string_view::npos) return 0;
  const fs::path native = quorvist::nativePath(path);
  quorvist::PathLookup lookup;
  if (lookup.nativePath(path) != native) abort();
  if (quorvist::staysInCurrentDirectory(path)) {
    if (native.is_absolute()) abort();
    for (const fs::path& part : native) {
      if (part == "..") abort();
    }
  }
  if (quorvist::isPlainName(path) && std::distance(native.begin(), native.end()) != 1) abort();
  return 0;
}
