#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quorvist::testing {

/// A tmpfs of the given size mounted on a fresh temporary directory for
/// the object's lifetime, to make a disk fill up or turn read-only. Only
/// root may mount: where the mount fails, `mounted()` is false and
/// `problem()` says why, for the test's skip message.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::size_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& problem() const { return problem_; }
  const std::filesystem::path& path() const { return path_; }

  /// Takes all the space left with one file, so that the next write fails
  /// (new empty files can still be made).
  void fill();
  /// Makes the whole file system read-only; false when it cannot.
  bool makeReadOnly();

 private:
  std::filesystem::path path_;
  std::string options_;
  bool mounted_ = false;
  std::string problem_;
};

}  // namespace quorvist::testing
