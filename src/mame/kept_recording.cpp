/*
 * Gives a file a numbered second name with link() and then drops the first, counting upwards past
 * names already taken.
 */
#include "mame/kept_recording.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace quorvist {

namespace {

constexpr int kMostKept = 9999;

}  // namespace

KeptRecording keepRecording(const fs::path& folder, const std::string& fileName) {
  KeptRecording result;
  const fs::path old = folder / fileName;
  std::error_code error;
  if (fileName.empty() || fileName.find('/') != std::string::npos ||
      fs::symlink_status(old, error).type() == fs::file_type::not_found) {
    return result;
  }
  result.existed = true;
  const fs::path name(fileName);
  for (int n = 1; n <= kMostKept; ++n) {
    // The number goes before the extension: "run.inp" is tried as "run-1.inp", then "run-2.inp".
    const std::string candidate = name.stem().string() + "-" + std::to_string(n) + name.extension().string();
    if (::link(old.c_str(), (folder / candidate).c_str()) == 0) {
      if (::unlink(old.c_str()) == 0) {
        result.keptAs = candidate;
      } else {
        ::unlink((folder / candidate).c_str());
      }
      return result;
    }
    // Only a taken name is worth the next number; any other failure would just repeat, so keptAs
    // stays empty.
    if (errno != EEXIST) return result;
  }
  return result;
}

}  // namespace quorvist
