#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/scratch_directory.h"
#include "support/small_file_system.h"

namespace quorvist::testing {

/// A directory that cannot be written, holding the files it was given: a
/// read-only tmpfs where the tests may mount one (root), else a directory
/// of mode 0555 (which only root could still write). `problem()` is empty
/// when it is ready, else the reason for the test's skip.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::filesystem::path& beside) : disk_(64 * 1024) {
    if (disk_.mounted()) {
      path_ = disk_.path();
    } else {
      path_ = beside / "read-only";
      std::filesystem::create_directory(path_);
    }
  }
  ~ReadOnlyDirectory() { ::chmod(path_.c_str(), 0755); }

  void put(const std::string& name, const std::string& content) { writeFile(path_ / name, content); }

  /// Makes it read-only; the reason it cannot, or empty.
  std::string seal() {
    if (disk_.mounted()) return disk_.makeReadOnly() ? "" : "cannot remount the tmpfs read-only";
    ::chmod(path_.c_str(), 0555);
    return ::access(path_.c_str(), W_OK) == 0 ? "this user writes into read-only directories" : "";
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  SmallFileSystem disk_;
  std::filesystem::path path_;
};

}  // namespace quorvist::testing
