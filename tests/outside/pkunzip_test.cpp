// pkunzip unpacks a patch archive into the game's directory the way the
// patch step relies on.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "interpreter_fixture.h"
#include "zip_writer.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct UnzipCase {
  const char* name;
  FileSet before;
  std::vector<std::pair<std::string, std::string>> archive;  // patches/pacpat1.zip
  Command command;
  FileSet after;
  Lines absent;
};

class PkunzipTest : public InterpreterTest, public ::testing::WithParamInterface<UnzipCase> {};

TEST_P(PkunzipTest, UnpacksIntoTheDirectory) {
  const UnzipCase& c = GetParam();
  layOut(c.before);
  writeZip("patches/pacpat1.zip", c.archive);

  run(c.command);

  for (const auto& [path, content] : c.after) EXPECT_EQ(readFile(path), content) << path;
  for (const auto& path : c.absent) EXPECT_FALSE(fs::exists(path)) << path;
}

const std::vector<std::pair<std::string, std::string>> kPatch = {{"PACMAN.6E", "new"},
                                                                 {"docs/readme.txt", "r"}};

INSTANTIATE_TEST_SUITE_P(
    Patches, PkunzipTest,
    ::testing::Values(UnzipCase{"overwritesAndKeepsTheStoredDirectories",
                                {{"pacman/pacman.6e", "old"}},
                                kPatch,
                                commandOf("pkunzip", {"-o", "patches\\PACPAT1.ZIP", "PACMAN"}, "NUL:"),
                                {{"pacman/pacman.6e", "new"}, {"pacman/docs/readme.txt", "r"}},
                                {"pacman/PACMAN.6E"}},
                      UnzipCase{"createsNewNamesInLowerCase",
                                {{"pacman/", ""}},
                                kPatch,
                                commandOf("pkunzip", {"-o", "patches\\PACPAT1.ZIP", "PACMAN"}, "NUL:"),
                                {{"pacman/pacman.6e", "new"}},
                                {"pacman/PACMAN.6E", "PACMAN"}},
                      UnzipCase{"withoutTheOptionKeepsWhatIsThere",
                                {{"pacman/pacman.6e", "old"}},
                                kPatch,
                                commandOf("pkunzip", {"patches\\PACPAT1.ZIP", "PACMAN"}, "NUL:"),
                                {{"pacman/pacman.6e", "old"}, {"pacman/docs/readme.txt", "r"}},
                                {}},
                      UnzipCase{"addsTheExtensionToABareArchiveName",
                                {{"pacman/", ""}},
                                kPatch,
                                commandOf("pkunzip", {"-o", "patches\\PACPAT1", "PACMAN"}, "NUL:"),
                                {{"pacman/pacman.6e", "new"}},
                                {}},
                      UnzipCase{"aMissingArchiveMakesNoDirectory",
                                {},
                                kPatch,
                                commandOf("pkunzip", {"-o", "patches\\PACPAT9.ZIP", "PACMAN"}, "NUL:"),
                                {},
                                {"pacman"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A large archive, with names in mixed case as DOS archives have them:
// every entry unpacks (found again with letter case ignored, none made
// twice), and the count shown meanwhile is gone from the final screen,
// which is what a small archive's would be.
TEST_F(InterpreterTest, ALargeArchiveUnpacksWholeAndLeavesNoCountBehind) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 2500; ++i) entries.emplace_back("Sub/FILE" + std::to_string(i) + ".DAT", "");
  entries.emplace_back("sub/file7.dat", "again");
  writeZip("big.zip", entries);
  run(commandOf("pkunzip", {"-o", "big.zip", "out"}, "NUL:"));
  std::size_t unpacked = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("out/sub")) ++unpacked;
  EXPECT_EQ(unpacked, 2500u);
  EXPECT_EQ(readFile("out/sub/file7.dat"), "again");
  EXPECT_EQ(rows(3), (Lines{"", "", ""}));
}

// An archive that is a FIFO would hold the open until something wrote to
// it: it is no archive, and the command goes on at once.
TEST_F(InterpreterTest, AFifoForAnArchiveIsNoArchive) {
  ASSERT_EQ(::mkfifo("patch.zip", 0600), 0);
  run(commandOf("pkunzip", {"-o", "patch.zip", "out"}, "NUL:"));
  EXPECT_FALSE(fs::exists("out"));
  EXPECT_EQ(fs::status("patch.zip").type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace quorvist::testing
