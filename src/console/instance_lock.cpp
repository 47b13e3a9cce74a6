#include "console/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvist {

int InstanceLock::defaultLockCall(int fd, int operation) { return ::flock(fd, operation); }

InstanceLock::InstanceLock(LockCall lockCall) {
  fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    refused_ = true;
    problem_ = std::string("cannot open the current directory: ") + std::strerror(errno);
    return;
  }
  int result = 0;
  do {
    result = lockCall(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
  if (held_) return;
  // Only a second instance refuses the start; a file system without locks
  // (ENOLCK, EINVAL, ENOTSUP) leaves the start unguarded.
  refused_ = errno == EWOULDBLOCK;
  problem_ = refused_ ? std::string("another QUORVIST is running in this directory")
                      : std::string("cannot lock the current directory, going on without the lock: ") +
                            std::strerror(errno);
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quorvist
