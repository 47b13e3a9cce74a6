#pragma once

#include <string>

namespace quorvist {

/// One program per working directory: an advisory lock (flock) on the
/// directory itself, held while the object lives and released by the
/// kernel when the process ends in any way. Taking it creates, changes and
/// deletes nothing.
class InstanceLock {
 public:
  /// Tries to take the lock on the current directory without waiting.
  InstanceLock();
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  /// True when this object holds the lock; false when another process
  /// holds it (or the directory cannot be opened).
  bool held() const { return held_; }
  /// Why the lock is not held, for a message ("another QUORVIST is
  /// running in this directory"); empty while it is.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string problem_;
};

}  // namespace quorvist
