#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scoped_variable.h"

namespace quorvist::testing {

/// A fresh temporary directory that is the current directory for the
/// lifetime of the object; the previous one comes back and the directory
/// is removed afterwards. Meanwhile XDG_CACHE_HOME names a fresh directory
/// beside it, so that no program run in a test reads or writes the user's
/// own listing cache, and no test sees what another stored.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// What XDG_CACHE_HOME names while the object lives.
  const std::filesystem::path& cacheHome() const { return cacheHome_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path cacheHome_;
  std::filesystem::path previous_;
  ScopedVariable cacheHomeSetting_;
};

/// Writes a file (directories created as needed) with the content exactly
/// as given.
void writeFile(const std::filesystem::path& path, std::string_view content);
/// Writes the lines, each ended by CR LF.
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
/// The file's bytes; empty when it does not exist.
std::string readFile(const std::filesystem::path& path);
/// The file's lines, CR LF or LF ended.
std::vector<std::string> readLines(const std::filesystem::path& path);
/// Sets the modification time of the file or directory, `fromNow` seconds
/// from now (negative: in the past).
void setModified(const std::filesystem::path& path, long fromNow);

}  // namespace quorvist::testing
