#include "support/small_file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace quorvist::testing {

SmallFileSystem::SmallFileSystem(std::size_t bytes) : options_("size=" + std::to_string(bytes)) {
  std::string pattern = (fs::temp_directory_path() / "quorvist-tmpfs-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    problem_ = std::string("cannot make a mount point: ") + std::strerror(errno);
    return;
  }
  path_ = pattern;
  if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
    problem_ = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
  // Whoever made it the current directory has left it by now; a busy
  // mount is detached lazily all the same.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  std::error_code ignored;
  if (!path_.empty()) fs::remove(path_, ignored);
}

void SmallFileSystem::fill() {
  const int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // A last short piece takes what is less than a block.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

bool SmallFileSystem::makeReadOnly() {
  return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
}

}  // namespace quorvist::testing
