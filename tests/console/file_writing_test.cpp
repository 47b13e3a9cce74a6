#include "console/file_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScratchDirectory;
using testing::writeFile;

// Names in the directory other than the ones expected: a temporary file
// left behind shows up here.
std::size_t entryCount(const fs::path& directory) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
  return count;
}

TEST(OpenFileForWriting, EmptiesAnExistingFile) {
  ScratchDirectory scratch;
  writeFile("out.txt", "old content");
  const int fd = openFileForWriting("out.txt");
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(writeAll(fd, "new"));
  ::close(fd);
  EXPECT_EQ(readFile("out.txt"), "new");
}

TEST(OpenFileForWriting, ReplacesADanglingLinkWithoutCreatingItsTarget) {
  ScratchDirectory scratch;
  fs::create_symlink(scratch.path() / "elsewhere.txt", "out.txt");
  const int fd = openFileForWriting("out.txt");
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_FALSE(fs::exists(scratch.path() / "elsewhere.txt"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out.txt")));
}

TEST(ReplaceFileAtomically, WritesANewFileAndLeavesNothingElse) {
  ScratchDirectory scratch;
  ASSERT_TRUE(replaceFileAtomically("quorvist.opt", "a\r\nb\r\n"));
  EXPECT_EQ(readFile("quorvist.opt"), "a\r\nb\r\n");
  EXPECT_EQ(entryCount("."), 1u);
}

TEST(ReplaceFileAtomically, KeepsTheModeOfTheFileItReplaces) {
  ScratchDirectory scratch;
  writeFile("quorvist.opt", "old");
  fs::permissions("quorvist.opt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(replaceFileAtomically("quorvist.opt", "new"));
  EXPECT_EQ(readFile("quorvist.opt"), "new");
  EXPECT_EQ(fs::status("quorvist.opt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplaceFileAtomically, WritesThroughALinkToTheFileItNames) {
  ScratchDirectory scratch;
  writeFile("keep/real.opt", "old");
  fs::create_directory("game");
  fs::create_symlink("../keep/real.opt", "game/quorvist.opt");
  ASSERT_TRUE(replaceFileAtomically("game/quorvist.opt", "new"));
  EXPECT_TRUE(fs::is_symlink("game/quorvist.opt"));
  EXPECT_EQ(readFile("keep/real.opt"), "new");
  EXPECT_EQ(entryCount("keep"), 1u);
  EXPECT_EQ(entryCount("game"), 1u);
}

TEST(ReplaceFileAtomically, FailsInADirectoryItCannotWriteAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  ScratchDirectory scratch;
  writeFile("locked/quorvist.opt", "old");
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(replaceFileAtomically("locked/quorvist.opt", "new"));
  EXPECT_EQ(readFile("locked/quorvist.opt"), "old");
  fs::permissions("locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace quorvist
