/*
 * Opens a name without blocking, then judges the descriptor itself with fstat, so the type checked
 * is that of the very file handed out. Failures travel through errno, which fileFailureText turns
 * into words.
 */
#include "console/regular_file.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

namespace quorvist {

int openRegularFile(int directory, const char* name, int flags, mode_t mode, struct stat* status) {
  int fd;
  do {
    fd = ::openat(directory, name, flags | O_NONBLOCK | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A FIFO without a reader refuses a non-blocking open for writing.
    if (errno == ENXIO) errno = kNotRegularFile;
    return -1;
  }
  struct stat own {};
  struct stat& found = status != nullptr ? *status : own;
  int cause = 0;
  if (::fstat(fd, &found) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    cause = errno;
  } else if (S_ISDIR(found.st_mode)) {
    cause = EISDIR;
  } else if (!S_ISREG(found.st_mode)) {
    cause = kNotRegularFile;
  }
  if (cause == 0) return fd;
  ::close(fd);
  // Set only after close, which may itself overwrite errno.
  errno = cause;
  return -1;
}

std::string fileFailureText(int error) {
  return error == kNotRegularFile ? "not a regular file" : std::strerror(error);
}

}  // namespace quorvist
