/*
 * Lets tests of file permissions work under root, whom permission bits do not stop.
 * giveToNobodyWhenRoot hands over the files first, then runUnprivileged forks a child that drops
 * root and reports the step's result through its exit status.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace quorvist::testing {

bool runUnprivileged(const std::function<bool()>& step) {
  if (::geteuid() != 0) return step();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The user goes last: once setuid has dropped root, the groups could no longer be changed.
    const bool unprivileged =
        ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(unprivileged && step() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

void giveToNobody(const std::filesystem::path& path) {
  if (::lchown(path.c_str(), kNobody, kNobody) != 0) {
    throw std::system_error(errno, std::generic_category(), "lchown " + path.string());
  }
}

}  // namespace

void giveToNobodyWhenRoot(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  giveToNobody(path);
  std::error_code error;
  // symlink_status does not follow a link, so a link to a directory changes owner itself and its
  // target is left alone.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
    giveToNobody(entry.path());
  }
}

}  // namespace quorvist::testing
