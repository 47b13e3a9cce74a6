#pragma once

#include <string>

namespace quorvist {

/// One program per working directory: an advisory lock (flock) on the
/// directory itself, held while the object lives and released by the
/// kernel when the process ends in any way. Taking it creates, changes and
/// deletes nothing.
class InstanceLock {
 public:
  /// How the lock is taken: flock, or a stand-in that fails as a file
  /// system can.
  using LockCall = int (*)(int fd, int operation);

  /// Tries to take the lock on the current directory without waiting.
  explicit InstanceLock(LockCall lockCall = defaultLockCall);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  /// True when the start may not go on: another process holds the lock,
  /// or the directory cannot be opened.
  bool refused() const { return refused_; }
  /// True when this object holds the lock.
  bool held() const { return held_; }
  /// Why the start is refused ("another QUORVIST is running in this
  /// directory"), or why it goes on without the lock (a file system that
  /// has no locks); empty while the lock is held.
  const std::string& problem() const { return problem_; }

 private:
  static int defaultLockCall(int fd, int operation);

  int fd_ = -1;
  bool held_ = false;
  bool refused_ = false;
  std::string problem_;
};

}  // namespace quorvist
