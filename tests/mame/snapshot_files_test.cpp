/*
 * Checks newestSnapshot against small trees of files laid out under snap/ in a scratch directory.
 * Each test asks for one game's newest picture and compares the returned path, which is relative
 * to snap/. File times are set by hand, so no outcome hangs on how fast the files were written.
 */
#include "mame/snapshot_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

struct File {
  std::string path;  // under snap/
  int age;           // seconds before now
};

struct NewestCase {
  const char* what;
  std::vector<File> files;
  std::optional<std::string> newest;
};

TEST(SnapshotFilesTest, TheNewestOfTheGamesSnapshotsIsFound) {
  const std::vector<NewestCase> cases = {
      {"numbered, the newest in the middle",
       {{"pacman/0000.png", 30}, {"pacman/0001.png", 10}, {"pacman/0002.png", 20}},
       "pacman/0001.png"},
      {"the single name where it is the newest", {{"pacman/0000.png", 30}, {"pacman.png", 5}}, "pacman.png"},
      {"the same second: the greater name",
       {{"pacman/0000.png", 0}, {"pacman/0001.png", 0}},
       "pacman/0001.png"},
      {"another game's and other files left alone",
       {{"pacman/0000.png", 50}, {"pacman/0001.txt", 1}, {"pacmanx/0009.png", 1}, {"pacman/.png/x", 1}},
       "pacman/0000.png"},
      {"none", {{"galaxian.png", 1}, {"pacman/notes.txt", 1}}, std::nullopt},
  };
  for (const NewestCase& c : cases) {
    ScratchDirectory scratch;
    // One clock reading serves the whole case, so two files of age 0 get the very same time and
    // the greater name decides: 0001.png over 0000.png.
    const auto now = fs::file_time_type::clock::now();
    for (const File& file : c.files) {
      writeFile("snap/" + file.path, "png");
      fs::last_write_time("snap/" + file.path, now - std::chrono::seconds(file.age));
    }
    const std::optional<fs::path> found = newestSnapshot("snap", "PACMAN");
    // A mismatch ends the test here, because *c.newest below may be read only when it holds a
    // path.
    ASSERT_EQ(found.has_value(), c.newest.has_value()) << c.what;
    if (found) {
      EXPECT_EQ(found->string(), *c.newest) << c.what;
    }
  }
}

TEST(SnapshotFilesTest, AShortNameIsALiteralAndALinkIsNoSnapshot) {
  ScratchDirectory scratch;
  writeFile("snap/[a-z]/0000.png", "png");
  writeFile("elsewhere.png", "png");
  fs::create_directories("snap/pacman");
  // The target is absolute since a relative one would be resolved from snap/pacman.
  fs::create_symlink(fs::absolute("elsewhere.png"), "snap/pacman/0000.png");
  EXPECT_EQ(newestSnapshot("snap", "pacman"), std::nullopt);
  // As a pattern, * would match the directories here; .. would lead to the one holding
  // elsewhere.png.
  EXPECT_EQ(newestSnapshot("snap", "*"), std::nullopt);
  EXPECT_EQ(newestSnapshot("snap", ".."), std::nullopt);
  EXPECT_EQ(newestSnapshot("snap", "[a-z]"), fs::path("[a-z]/0000.png"));
}

}  // namespace
}  // namespace quorvist::testing
