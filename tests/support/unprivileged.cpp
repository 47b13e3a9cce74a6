#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace quorvist::testing {

bool runUnprivileged(const std::function<bool()>& step) {
  if (::geteuid() != 0) return step();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool unprivileged =
        ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(unprivileged && step() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void giveToNobodyWhenRoot(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  ::lchown(path.c_str(), kNobody, kNobody);
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
    ::lchown(entry.path().c_str(), kNobody, kNobody);
  }
}

}  // namespace quorvist::testing
