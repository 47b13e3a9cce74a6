#include "console/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/scratch_directory.h"

namespace quorvist {
namespace {

bool isEmpty(const std::filesystem::path& directory) { return std::filesystem::is_empty(directory); }

TEST(InstanceLock, OneHolderPerDirectoryUntilItLetsGo) {
  testing::ScratchDirectory scratch;
  auto first = std::make_unique<InstanceLock>();
  ASSERT_TRUE(first->held()) << first->problem();
  EXPECT_TRUE(first->problem().empty());

  InstanceLock second;
  EXPECT_FALSE(second.held());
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
  testing::ScratchDirectory inner;
  InstanceLock there;
  EXPECT_TRUE(there.held()) << there.problem();
}

}  // namespace
}  // namespace quorvist
