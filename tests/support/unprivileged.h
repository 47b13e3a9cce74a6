#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace quorvist::testing {

/// nobody's user and group, which root can give files to.
inline constexpr uid_t kNobody = 65534;

/// Runs the step as a user whom permissions bind: in this process for
/// anyone but root; for root in a child that has become nobody, so that a
/// test of an unwritable directory runs there too (the current directory
/// and the files the step works on given to nobody with
/// giveToNobodyWhenRoot, and named relative to the current directory).
/// What the step returned; false when the child could not become nobody
/// or did not end normally.
bool runUnprivileged(const std::function<bool()>& step);

/// Gives the file or the directory with all it holds to nobody when the
/// test runs as root; nothing otherwise.
void giveToNobodyWhenRoot(const std::filesystem::path& path);

}  // namespace quorvist::testing
