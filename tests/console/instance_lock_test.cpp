/*
 * Covers who gets the lock on the current directory and what a failed attempt reports. The first
 * tests take real locks in scratch directories; the last one passes in a lock call that fails with
 * a chosen error. A failed lock is either refused, which stops the start, or merely not held,
 * which leaves a warning in its problem text.
 */
#include "console/instance_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace quorvist {
namespace {

bool isEmpty(const std::filesystem::path& directory) { return std::filesystem::is_empty(directory); }

TEST(InstanceLock, OneHolderPerDirectoryUntilItLetsGo) {
  testing::ScratchDirectory scratch;
  // Held by pointer so that the lock can be let go in the middle of the test.
  auto first = std::make_unique<InstanceLock>();
  ASSERT_TRUE(first->held()) << first->problem();
  EXPECT_TRUE(first->problem().empty());

  // The second attempt comes from the same process and is still refused, so the lock belongs to
  // the object and not to the process.
  InstanceLock second;
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.refused());
  EXPECT_EQ(second.problem(), "another QUORVIST is running in this directory");
  EXPECT_TRUE(isEmpty(scratch.path())) << "taking the lock created a file";

  first.reset();
  InstanceLock third;
  EXPECT_TRUE(third.held()) << third.problem();
}

TEST(InstanceLock, AnotherDirectoryIsNotLocked) {
  testing::ScratchDirectory outer;
  InstanceLock here;
  ASSERT_TRUE(here.held());
  // The outer lock is still held while the inner directory becomes the current one.
  testing::ScratchDirectory inner;
  InstanceLock there;
  EXPECT_TRUE(there.held()) << there.problem();
}

// The error is a template argument, so each error gives a plain function that needs no captured
// state.
template <int kError>
int failingLock(int, int) {
  errno = kError;
  return -1;
}

struct LockFailureCase {
  const char* name;
  InstanceLock::LockCall lockCall;
  bool refused;
  std::string problem;
};

// Only a lock another process holds refuses the start; a file system that
// has no locks lets it go on with a warning that names the cause.
TEST(InstanceLock, OnlyASecondInstanceRefusesTheStart) {
  // The warnings end in the system's own wording for the error code.
  const std::vector<LockFailureCase> cases = {
      {"held elsewhere", failingLock<EWOULDBLOCK>, true, "another QUORVIST is running in this directory"},
      {"no locks", failingLock<ENOLCK>, false,
       "cannot lock the current directory, going on without the lock: No locks available"},
      {"invalid", failingLock<EINVAL>, false,
       "cannot lock the current directory, going on without the lock: Invalid argument"},
      {"unsupported", failingLock<ENOTSUP>, false,
       "cannot lock the current directory, going on without the lock: Operation not supported"}};
  testing::ScratchDirectory scratch;
  for (const LockFailureCase& c : cases) {
    const InstanceLock lock(c.lockCall);
    EXPECT_FALSE(lock.held()) << c.name;
    EXPECT_EQ(lock.refused(), c.refused) << c.name;
    EXPECT_EQ(lock.problem(), c.problem) << c.name;
  }
}

}  // namespace
}  // namespace quorvist
