// The MAME the program runs: where it is found, and its identity, the file
// found with links resolved.
#include "mame/mame_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// The permissions call replaces the whole mode with the owner's read, write and execute bits, so
// the result does not depend on the umask.
void makeExecutable(const fs::path& path) {
  writeFile(path, "#!/bin/sh\n");
  fs::permissions(path, fs::perms::owner_all);
}

struct FindCase {
  const char* name;
  std::vector<std::string> programs;  // executables to make
  std::vector<std::string> plainFiles;
  // Colon-separated like PATH, for example "one:two"; the test makes each entry absolute before
  // the search.
  std::string searchPath;  // directories below the scratch directory
  std::string fallback;
  std::string found;  // relative to the scratch directory; empty: none
};

class FindMameTest : public ::testing::TestWithParam<FindCase> {};

// Only the search list and the fallback given are searched: neither the
// caller's PATH nor the machine's /usr/games takes part.
TEST_P(FindMameTest, LooksHereThenOnTheSearchPathThenInTheFallback) {
  const FindCase& c = GetParam();
  // Must come before any file is made: the relative names used below and the absolute search list
  // meet only when the scratch directory is the working directory.
  ScratchDirectory scratch;
  for (const std::string& program : c.programs) {
    // A bare name such as "mame.exe" has an empty parent path, which create_directories would
    // report as an error, so "." takes its place.
    fs::create_directories(fs::path(program).parent_path().empty() ? "." : fs::path(program).parent_path());
    makeExecutable(program);
  }
  for (const std::string& file : c.plainFiles) writeFile(file, "MZ");
  const auto absolute = [&scratch](const std::string& list) {
    std::string joined;
    // For "one:two" the first pass takes 0 to 3 and the second 4 to 7, then `at` is 8 and the loop
    // ends. An empty list gives one pass with nothing between the ends, so it stays empty instead
    // of naming the scratch directory itself.
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t colon = std::min(list.find(':', at), list.size());
      if (colon > at)
        joined += (joined.empty() ? "" : ":") + (scratch.path() / list.substr(at, colon - at)).string();
      at = colon + 1;
    }
    return joined;
  };
  const std::optional<fs::path> found = findMame(absolute(c.searchPath), absolute(c.fallback));
  if (c.found.empty()) {
    // The message is evaluated only when the expectation fails, and then `found` holds a path to
    // print.
    EXPECT_FALSE(found) << *found;
  } else {
    ASSERT_TRUE(found);
    // A hit in the working directory may come back relative, so both sides are made canonical
    // before they are compared.
    EXPECT_EQ(fs::canonical(*found), fs::canonical(c.found));
  }
}

// The first four cases take away the previous winner each time: mame.exe, then mame beside it,
// then the search path, then the fallback.
INSTANTIATE_TEST_SUITE_P(
    Places, FindMameTest,
    ::testing::Values(
        FindCase{"mameExeHereFirst",
                 {"mame.exe", "mame", "bin/mame", "games/mame"},
                 {},
                 "bin",
                 "games",
                 "mame.exe"},
        FindCase{"thenMameHere", {"mame", "bin/mame", "games/mame"}, {}, "bin", "games", "mame"},
        FindCase{"thenTheFirstSearchPathEntryWithOne",
                 {"two/mame", "games/mame"},
                 {},
                 "one:two",
                 "games",
                 "two/mame"},
        FindCase{"thenTheFallbackWhenNoPathEntryHasIt", {"games/mame"}, {}, "one:two", "games", "games/mame"},
        FindCase{"theFallbackWithAnEmptyPath", {"games/mame"}, {}, "", "games", "games/mame"},
        FindCase{"aFileThatCannotRunIsPassedOver",
                 {"games/mame"},
                 {"mame.exe", "bin/mame"},
                 "bin",
                 "games",
                 "games/mame"},
        FindCase{"noneAnywhere", {}, {}, "bin", "games", ""},
        FindCase{"noFallbackGiven", {"games/mame"}, {}, "bin", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class MameIdentityTest : public ::testing::Test {
 protected:
  // `scratch_` is constructed before this body runs, so "bin" is made inside it.
  MameIdentityTest() { fs::create_directories("bin"); }

  // Searches anew on each call, so a test can change the files between two calls and see the
  // effect.
  std::optional<ExecutableIdentity> identity() const {
    const auto executable = findMame((scratch_.path() / "bin").string(), "");
    if (!executable) return std::nullopt;
    return executableIdentity(*executable);
  }
  // Gives an empty path when nothing is found, so a comparison fails with a message instead of
  // dereferencing nothing.
  fs::path resolved() const {
    const auto found = identity();
    return found ? found->resolvedPath : fs::path();
  }

  ScratchDirectory scratch_;
};

TEST_F(MameIdentityTest, IsTheFileThatRunsWithLinksResolved) {
  EXPECT_FALSE(identity());
  makeExecutable("bin/real-mame");
  // The target is relative to the link's own directory, so this leads to bin/real-mame.
  fs::create_symlink("real-mame", "bin/mame");
  EXPECT_EQ(resolved(), fs::canonical("bin/real-mame"));
  makeExecutable("mame");
  EXPECT_EQ(resolved(), fs::canonical("mame"));
  // Each file made in this test outranks the one before it, and this one also shows that mame.exe
  // is found in capitals.
  makeExecutable("MAME.EXE");
  EXPECT_EQ(resolved(), fs::canonical("MAME.EXE"));
}

TEST_F(MameIdentityTest, NamesTheFileAsItIsNow) {
  makeExecutable("mame");
  const auto before = identity();
  ASSERT_TRUE(before);
  EXPECT_EQ(identity(), before);
  // Rewriting grows the file from 10 to 17 bytes under the same inode, so the inode alone could
  // not tell the two states apart.
  writeFile("mame", "#!/bin/sh\nexit 0\n");
  const auto after = identity();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->inode, before->inode);
  EXPECT_NE(after->size, before->size);
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace quorvist::testing
