/*
 * Checks that keepRecording renames a recording to the first free numbered name in its folder, so
 * that a new recording cannot overwrite it. The result tells two things apart: existed says
 * whether there was a recording, keptAs is the new name, and existed with an empty keptAs means
 * that the move failed.
 */
#include "mame/kept_recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

TEST(KeptRecordingTest, TheRecordingMovesToTheFirstFreeNumber) {
  ScratchDirectory scratch;
  writeFile("inp/pong.inp", "third");
  writeFile("inp/pong-1.inp", "first");
  // Numbers 1 and 3 are taken, so the gap at 2 is used rather than 4.
  writeFile("inp/pong-3.inp", "second");

  const KeptRecording kept = keepRecording("inp", "pong.inp");

  EXPECT_TRUE(kept.existed);
  EXPECT_EQ(kept.keptAs, "pong-2.inp");
  EXPECT_FALSE(fs::exists("inp/pong.inp"));
  EXPECT_EQ(readFile("inp/pong-1.inp"), "first");
  EXPECT_EQ(readFile("inp/pong-2.inp"), "third");
  EXPECT_EQ(readFile("inp/pong-3.inp"), "second");
}

TEST(KeptRecordingTest, NothingThereIsNothingToKeep) {
  ScratchDirectory scratch;
  writeFile("inp/PONG.INP", "another name");
  const KeptRecording kept = keepRecording("inp", "pong.inp");
  EXPECT_FALSE(kept.existed);
  EXPECT_TRUE(kept.keptAs.empty());
  EXPECT_EQ(readFile("inp/PONG.INP"), "another name");
  EXPECT_FALSE(keepRecording("inp", "*.inp").existed) << "a literal name, never a pattern";
}

TEST(KeptRecordingTest, ALinkIsMovedAsItselfAndItsTargetStays) {
  ScratchDirectory scratch;
  writeFile("elsewhere.inp", "not a recording here");
  fs::create_directories("inp");
  // The target is absolute because a relative one would be looked up from inp/, where the link is.
  fs::create_symlink(fs::absolute("elsewhere.inp"), "inp/pong.inp");

  EXPECT_EQ(keepRecording("inp", "pong.inp").keptAs, "pong-1.inp");

  EXPECT_TRUE(fs::is_symlink("inp/pong-1.inp"));
  EXPECT_EQ(readFile("elsewhere.inp"), "not a recording here");
}

TEST(KeptRecordingTest, AFolderThatCannotBeWrittenKeepsTheRecordingInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  ScratchDirectory scratch;
  writeFile("inp/pong.inp", "recorded");
  fs::permissions("inp", fs::perms::owner_read | fs::perms::owner_exec);

  const KeptRecording kept = keepRecording("inp", "pong.inp");

  // Writing is allowed again before the checks, so that the scratch directory can be emptied
  // whatever they find.
  fs::permissions("inp", fs::perms::owner_all);
  EXPECT_TRUE(kept.existed);
  EXPECT_TRUE(kept.keptAs.empty());
  EXPECT_EQ(readFile("inp/pong.inp"), "recorded");
}

}  // namespace
}  // namespace quorvist::testing
