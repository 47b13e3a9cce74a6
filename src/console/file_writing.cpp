#include "console/file_writing.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "console/regular_file.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

// Links are followed at most this often, as the kernel does.
constexpr int kMaxLinks = 40;
constexpr mode_t kNewFileMode = 0666;

// The mode a new file gets: 0666 less the process's umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return kNewFileMode & ~mask;
}

// The path the chain of links at `name` ends at (a name that need not
// exist yet); `name` itself when it is no link.
fs::path finalTarget(fs::path name) {
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(name, error))) break;
    const fs::path target = fs::read_symlink(name, error);
    if (error) break;
    name = target.is_absolute() ? target : name.parent_path() / target;
  }
  return name;
}

// The file, empty, put at the name in one step: made under a temporary
// name beside it and renamed into place. -1, with errno set, on failure.
int freshFileAt(const fs::path& path, mode_t mode) {
  const fs::path directory = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::string temporary = (directory / (path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fchmod(fd, mode) == 0 && ::rename(temporary.c_str(), path.c_str()) == 0) {
    return fd;
  }
  const int cause = errno;
  ::close(fd);
  ::unlink(temporary.c_str());
  errno = cause;
  return -1;
}

// The file's bytes become `content`, written into the file itself: for a
// file in a directory that takes no new files. Never through a link, only
// into a regular file; false, with errno set, on failure.
bool rewriteInPlace(const fs::path& path, std::string_view content) {
  const int fd = openRegularFile(AT_FDCWD, path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool good =
      writeAll(fd, content) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0;
  int cause = errno;
  if (::close(fd) != 0 && good) {
    good = false;
    cause = errno;
  }
  errno = cause;
  return good;
}

}  // namespace

FatalError writeFailure(std::string_view action, const fs::path& path) {
  return FatalError("cannot " + std::string(action) + " " + path.string() + ": " + fileFailureText(errno));
}

FileWriter::FileWriter(const fs::path& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  struct stat status {};
  fd_ = openRegularFile(AT_FDCWD, path.c_str(), kFlags, kNewFileMode, &status);
  if (fd_ < 0 && errno == ELOOP) {
    // A link at the name: it goes, and a file of our own takes its place.
    if (::unlink(path.c_str()) == 0)
      fd_ = openRegularFile(AT_FDCWD, path.c_str(), kFlags | O_EXCL, kNewFileMode);
    return;
  }
  if (fd_ < 0) return;
  if (status.st_nlink > 1) {
    // Another name shares the file: it keeps the old bytes, and the name
    // gets a new file of the same mode.
    ::close(fd_);
    fd_ = freshFileAt(path, status.st_mode & 07777);
    return;
  }
  oldSize_ = status.st_size;
}

FileWriter::~FileWriter() { close(); }

FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), oldSize_(std::exchange(other.oldSize_, 0)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    oldSize_ = std::exchange(other.oldSize_, 0);
  }
  return *this;
}

bool FileWriter::write(std::string_view bytes) const { return writeAll(fd_, bytes); }

bool FileWriter::close() {
  if (fd_ < 0) return true;
  const int fd = std::exchange(fd_, -1);
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  bool good = end >= 0 && (end >= oldSize_ || ::ftruncate(fd, end) == 0);
  const int cause = errno;
  if (::close(fd) != 0) return false;
  errno = cause;
  return good;
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool replaceFileAtomically(const fs::path& name, std::string_view content) {
  const fs::path target = finalTarget(name);
  const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && (existing.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  std::string temporary = (directory / (target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno == EACCES && exists && rewriteInPlace(target, content);
  const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
  bool good = writeAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int cause = errno;
  if (::close(fd) != 0 && good) {
    good = false;
    cause = errno;
  }
  if (good && ::rename(temporary.c_str(), target.c_str()) != 0) {
    good = false;
    cause = errno;
  }
  if (!good) {
    ::unlink(temporary.c_str());
    // The caller reports why the write failed, not why the clean-up did.
    errno = cause;
  }
  return good;
}

}  // namespace quorvist
