/*
 * Checks how DOS paths, with backslashes and names in any case, map to files on a case-sensitive
 * file system. A table runs the plain function and the caching PathLookup side by side, and a last
 * test covers a file created after the cache was first used.
 */
#include "console/dos_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/case_name.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::writeFile;

struct LookupCase {
  std::string name;
  std::string dosPath;
  std::string native;
};

class PathLookups : public ::testing::TestWithParam<LookupCase> {};

// The cached look-up answers as the plain one does, before and after it
// has read the directories.
TEST_P(PathLookups, AnswerAsNativePathDoes) {
  ScratchDirectory scratch;
  writeFile("Roms/PACMAN.zip", "");
  writeFile("Roms/pacman.zip", "");
  writeFile("Roms/Galaga.zip", "");
  PathLookup lookup;
  // The same PathLookup serves both rounds, so the second asks it again about directories it has
  // already looked in.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(nativePath(GetParam().dosPath), fs::path(GetParam().native));
    EXPECT_EQ(lookup.nativePath(GetParam().dosPath), fs::path(GetParam().native));
  }
}

// "Pacman.ZIP" matches two files when case is ignored, and PACMAN.zip wins because capitals sort
// first. Parts that do not exist yet become lower case, below the real spelling of the directory
// that does: Roms/new/x.txt.
INSTANTIATE_TEST_SUITE_P(DosPath, PathLookups,
                         ::testing::Values(LookupCase{"exact", "Roms\\PACMAN.zip", "Roms/PACMAN.zip"},
                                           LookupCase{"firstInNameOrder", "ROMS\\Pacman.ZIP",
                                                      "Roms/PACMAN.zip"},
                                           LookupCase{"oneVariant", "roms/GALAGA.ZIP", "Roms/Galaga.zip"},
                                           LookupCase{"newInLowerCase", "roms\\New\\X.TXT", "Roms/new/x.txt"},
                                           LookupCase{"dotsKept", "roms\\..\\ROMS", "Roms/../Roms"},
                                           LookupCase{"current", "", "."}),
                         testing::CaseName());

TEST(PathLookup, SeesWhatWasRecordedAsCreated) {
  ScratchDirectory scratch;
  fs::create_directory("roms");
  PathLookup lookup;
  EXPECT_EQ(lookup.nativePath("roms\\Pac.zip"), fs::path("roms/pac.zip"));
  writeFile("roms/Pac.zip", "");
  // The file's name differs in case from the earlier answer, pac.zip, so repeating that answer
  // would fail below.
  lookup.created("roms/Pac.zip");
  EXPECT_EQ(lookup.nativePath("ROMS\\PAC.ZIP"), fs::path("roms/Pac.zip"));
}

}  // namespace
}  // namespace quorvist
