// The identity of the MAME the program runs: the file found for "mame",
// links resolved.
#include "outside/program_lookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// The owner gets execute permission besides read and write, so the lookup can take the script as a
// program that runs.
void makeExecutable(const fs::path& path) {
  writeFile(path, "#!/bin/sh\n");
  fs::permissions(path, fs::perms::owner_all);
}

class MameIdentityTest : public ::testing::Test {
 protected:
  MameIdentityTest() { fs::create_directories("bin"); }

  // An absent identity becomes an empty path, so a failed lookup shows up as an unequal path and
  // the empty optional is never dereferenced.
  fs::path resolved() const {
    const auto identity = mameIdentity();
    return identity ? identity->resolvedPath : fs::path();
  }

  ScratchDirectory scratch_;
  // Declared after scratch_ because its value is built from scratch_.path(), and members are
  // initialised in declaration order.
  ScopedVariable path_{"PATH", (scratch_.path() / "bin").string()};
};

// Each file added takes over from the one before: a link on PATH, then mame in the current
// directory, then MAME.EXE beside it.
TEST_F(MameIdentityTest, IsTheFileThatRunsWithLinksResolved) {
  EXPECT_FALSE(mameIdentity());
  makeExecutable("bin/real-mame");
  fs::create_symlink("real-mame", "bin/mame");
  EXPECT_EQ(resolved(), fs::canonical("bin/real-mame"));
  makeExecutable("mame");
  EXPECT_EQ(resolved(), fs::canonical("mame"));
  makeExecutable("MAME.EXE");
  EXPECT_EQ(resolved(), fs::canonical("MAME.EXE"));
}

TEST_F(MameIdentityTest, NamesTheFileAsItIsNow) {
  makeExecutable("mame");
  const auto before = mameIdentity();
  ASSERT_TRUE(before);
  EXPECT_EQ(mameIdentity(), before);
  writeFile("mame", "#!/bin/sh\nexit 0\n");
  const auto after = mameIdentity();
  ASSERT_TRUE(after);
  // Rewriting keeps the inode, so the size has to tell the two apart: 10 bytes before, 17 after.
  EXPECT_EQ(after->inode, before->inode);
  EXPECT_NE(after->size, before->size);
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace quorvist::testing
