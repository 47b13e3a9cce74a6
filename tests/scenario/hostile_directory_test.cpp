// Whole runs in a directory set up to do harm: a listing line that is a
// wildcard, scratch files that are links to files elsewhere, FIFOs where
// files belong, a listing cache of another user, a disk that is full or
// read-only. Nothing but the files a run is meant to change may
// change, and a failed write ends the program with its cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../flow/mame_directory.h"
#include "console/keys.h"
#include "flow/driver.h"
#include "support/small_file_system.h"
#include "support/unprivileged.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

const std::string kF1 = keys::extended(keys::kF1);
const std::string kF2 = keys::extended(keys::kF2);
const std::string kEnter(1, keys::kEnter);
const std::string kEsc(1, keys::kEsc);
const std::string kTab(1, keys::kTab);

// Every file under the directory, by its path there, with its content.
Files filesUnder(const fs::path& directory) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), directory).string()] = readFile(entry.path());
  }
  return files;
}

void writeZip(const fs::path& path, const std::string& entry, const std::string& content) {
  const fs::path staging = "zip-staging";
  writeFile(staging / entry, content);
  const std::string command = "cd " + staging.string() + " && zip -q ../" + path.string() + " " + entry;
  ASSERT_EQ(std::system(command.c_str()), 0);
  fs::remove_all(staging);
}

TEST(HostileDirectory, AWildcardListingLineLeavesEveryOtherFileInPlace) {
  ScratchDirectory scratch;
  MameDirectory mame;
  mame.listing = {"Name:     Description:", "?*        \"Zzz Wildcard\"", "pacman    \"Pac-Man (Midway)\""};
  mame.optionFile = std::vector<std::string>{"-window", "opt=-", "val=", "sfps=0", "ENDOFLINE"};
  mame.patchFile = std::vector<std::string>{"?*,pacpat1.zip", "pacman,pacpat1.zip", "ENDOFLINE"};
  mame.romSets = {"roms/pacman.zip", "roms/?*.zip"};
  mame.create();
  for (const char* name : {"cfg/pacman.cfg", "cfg/galaga.cfg", "cfg/?*.cfg", "hi/pacman.hi", "hi/dkong.hi",
                           "snap/pacman.png", "inp/pacman.inp"}) {
    writeFile(name, name);
  }
  fs::create_directory("patches");
  writeZip("patches/pacpat1.zip", "pacman.6e", "patched");
  const Files before = filesUnder(".");

  // F1 and F2 on the one game listed, then a patched run of it, then the end.
  ProgramHarness harness;
  harness.console.pushKeys({kF1, kF2, kEnter, "a", kEsc});
  EXPECT_EQ(runProgram(harness.program), 0);

  EXPECT_EQ(harness.program.games.gameCount, 1);
  EXPECT_EQ(harness.program.games.description(1), "Pac-Man (Midway)");
  const Files after = filesUnder(".");
  for (const auto& [name, content] : before) {
    const bool meantToGo = name == "cfg/pacman.cfg" || name == "hi/pacman.hi";
    const auto found = after.find(name);
    if (meantToGo) {
      EXPECT_EQ(found, after.end()) << name << " was not deleted";
    } else {
      ASSERT_NE(found, after.end()) << name << " was deleted";
      EXPECT_EQ(found->second, content) << name << " was changed";
    }
  }
  EXPECT_FALSE(fs::exists("pacman")) << "the patch directory stayed";
  ASSERT_EQ(standinRuns().size(), 1U);
  EXPECT_EQ(standinRuns()[0].gameDirectoryFiles, std::vector<std::string>{"pacman.6e"});
}

// A symbolic or a hard link: either way the file elsewhere keeps its bytes.
class ScratchLinkTest : public ::testing::TestWithParam<bool> {};

TEST_P(ScratchLinkTest, ScratchFilesThatAreLinksLeaveTheirTargetsAlone) {
  const bool hardLinks = GetParam();
  ScratchDirectory scratch;
  const fs::path elsewhere = scratch.path() / "elsewhere";
  fs::create_directory("mame");
  fs::current_path("mame");
  MameDirectory mame;
  mame.create();
  const std::vector<std::string> scratchNames = {
      "output.txt",   "dirlist1.txt", "dirlist2.txt", "namelist.txt",    "havelst.txt",
      "havelst1.txt", "havelist.txt", "have1.txt",    "compre1.txt",     "uncomp1.txt",
      "mamefull.txt", "romshave.txt", "notfound.txt", "quorvist.opt.new"};
  for (const std::string& name : scratchNames) {
    writeFile(elsewhere / name, "not the program's " + name);
    if (hardLinks) {
      fs::create_hard_link(elsewhere / name, name);
    } else {
      fs::create_symlink(elsewhere / name, name);
    }
  }
  const Files outside = filesUnder(elsewhere);

  // Up to the option panel, save there, and end.
  ProgramHarness harness;
  harness.console.pushKeys({kTab, kF1, kEsc});
  EXPECT_EQ(runProgram(harness.program), 0);

  EXPECT_EQ(filesUnder(elsewhere), outside);
  EXPECT_FALSE(fs::is_symlink("quorvist.opt"));
  EXPECT_EQ(readLines("quorvist.opt").back(), "ENDOFLINE");
  EXPECT_EQ(harness.program.games.gameCount, 3);
}

INSTANTIATE_TEST_SUITE_P(HostileDirectory, ScratchLinkTest, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "hardLinks" : "symbolicLinks"; });

struct FifoCase {
  const char* name;
  const char* fifo;   // the file a FIFO stands in for
  std::string cause;  // of the fatal error the start ends in
};
void PrintTo(const FifoCase& c, std::ostream* out) { *out << c.name; }

class FifoTest : public ::testing::TestWithParam<FifoCase> {};

// Nothing ever writes to the FIFO or reads from it: the start would wait
// in the open for ever. It ends at once in the fatal error naming it.
TEST_P(FifoTest, AFifoWhereAFileBelongsEndsTheStartWithoutWaiting) {
  ScratchDirectory scratch;
  MameDirectory().create();
  fs::remove(GetParam().fifo);
  ASSERT_EQ(::mkfifo(GetParam().fifo, 0600), 0);

  ProgramHarness harness;
  EXPECT_EQ(runProgram(harness.program), 1);
  // The cause names the scratch files the start left, after the file.
  EXPECT_TRUE(harness.console.reportedCause().starts_with(GetParam().cause))
      << harness.console.reportedCause();
  EXPECT_EQ(fs::status(GetParam().fifo).type(), fs::file_type::fifo);
}

INSTANTIATE_TEST_SUITE_P(
    HostileDirectory, FifoTest,
    ::testing::Values(FifoCase{"optionFile", "quorvist.opt", "cannot open quorvist.opt: not a regular file"},
                      FifoCase{"mameConfiguration", "mame.cfg", "cannot open mame.cfg: not a regular file"},
                      FifoCase{"patchFile", "quorvist.pat", "cannot open quorvist.pat: not a regular file"},
                      FifoCase{"scratchFile", "output.txt", "cannot create output.txt: not a regular file"},
                      FifoCase{"listingFile", "dirlist1.txt",
                               "cannot create dirlist1.txt: not a regular file"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The listing cache of another user may hold anything: a start asks MAME,
// though the cache holds an entry for this very MAME.
TEST(HostileDirectory, AListingCacheOwnedByAnotherUserIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the cache to another user";
  ScratchDirectory scratch;
  MameDirectory mame;
  mame.create();
  {
    ProgramHarness first;
    first.console.pushKeys({kEsc});
    EXPECT_EQ(runProgram(first.program), 0);
  }
  const fs::path cache = scratch.cacheHome() / "quorvist";
  ASSERT_TRUE(fs::is_directory(cache));
  ASSERT_EQ(::chown(cache.c_str(), kNobody, kNobody), 0);
  for (const auto& entry : fs::directory_iterator(cache))
    ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
  // MAME now lists one game more: only a MAME that is asked shows it.
  // The executable stays as it was, so its entry would be a hit.
  mame.listing.push_back("zaxxon    \"Zaxxon (set 1, rev D)\"");
  writeLines("mamelist.dat", mame.listing);
  writeFile("roms/zaxxon.zip", "PK");

  ProgramHarness second;
  second.console.pushKeys({kEsc});
  EXPECT_EQ(runProgram(second.program), 0);
  EXPECT_EQ(second.program.games.gameCount, 4);
}

struct FailedDiskCase {
  const char* name;
  bool readOnly;
  std::string cause;
};
void PrintTo(const FailedDiskCase& c, std::ostream* out) { *out << c.name; }

class FailedDiskTest : public ::testing::TestWithParam<FailedDiskCase> {};

TEST_P(FailedDiskTest, AStartEndsInTheFatalErrorNamingTheFailedWrite) {
  SmallFileSystem disk(16 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.problem();
  const fs::path previous = fs::current_path();
  fs::current_path(disk.path());
  MameDirectory().create();
  const bool made = GetParam().readOnly ? disk.makeReadOnly() : (disk.fill(), true);
  ASSERT_TRUE(made) << "the file system could not be made read-only";

  ProgramHarness harness;
  EXPECT_EQ(runProgram(harness.program), 1);
  EXPECT_EQ(harness.console.reportedCause(), GetParam().cause);
  EXPECT_EQ(harness.program.screen.rowText(1),
            screenRow("A serious (or not so serious) error has occurred.  Please make sure your   "));
  fs::current_path(previous);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FailedDiskTest,
    ::testing::Values(FailedDiskCase{"full", false,
                                     "cannot write to dirlist1.txt: No space left on device; scratch files "
                                     "left here: dirlist1.txt"},
                      FailedDiskCase{"readOnly", true, "cannot create dirlist1.txt: Read-only file system"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
