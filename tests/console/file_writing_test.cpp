#include "console/file_writing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "console/regular_file.h"
#include "support/scratch_directory.h"
#include "support/unprivileged.h"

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

struct WrittenOverCase {
  const char* name;
  const char* old;      // nullptr: no file stands at the name
  const char* written;  // in two pieces, cut in the middle
  bool closedByEnd;     // closed when the writer ends, not by close()
};

// Whatever stood at the name, the file then holds exactly what was
// written: an old file's longer tail is cut off, whichever way it closes.
TEST(FileWriter, LeavesExactlyWhatWasWritten) {
  const std::vector<WrittenOverCase> cases = {
      {"new file", nullptr, "new", false},
      {"longer old file", "old content, longer", "new", false},
      {"shorter old file", "old", "new content", false},
      {"as long", "old", "new", false},
      {"nothing written", "old content", "", false},
      {"longer old file, left to its end", "old content, longer", "new", true},
      {"nothing written, left to its end", "old content", "", true},
  };
  for (const WrittenOverCase& c : cases) {
    ScratchDirectory scratch;
    if (c.old != nullptr) writeFile("out.txt", c.old);
    const std::string written = c.written;
    {
      FileWriter file("out.txt");
      ASSERT_TRUE(file.opened()) << c.name;
      EXPECT_TRUE(file.write(written.substr(0, written.size() / 2))) << c.name;
      EXPECT_TRUE(file.write(written.substr(written.size() / 2))) << c.name;
      if (!c.closedByEnd) {
        EXPECT_TRUE(file.close()) << c.name;
      }
    }
    EXPECT_EQ(readFile("out.txt"), written) << c.name;
  }
}

TEST(FileWriter, ReplacesADanglingLinkWithoutCreatingItsTarget) {
  ScratchDirectory scratch;
  fs::create_symlink(scratch.path() / "elsewhere.txt", "out.txt");
  FileWriter file("out.txt");
  ASSERT_TRUE(file.opened());
  file.close();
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

// A directory that takes no new files: the file itself is written, cut to
// the new length, and nothing is left beside it.
TEST(ReplaceFileAtomically, WritesInPlaceInADirectoryItCannotWrite) {
  ScratchDirectory scratch;
  writeFile("locked/quorvist.opt", "the old, longer content");
  testing::giveToNobodyWhenRoot(".");
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(testing::runUnprivileged([] { return replaceFileAtomically("locked/quorvist.opt", "new"); }));
  EXPECT_EQ(readFile("locked/quorvist.opt"), "new");
  EXPECT_EQ(entryCount("locked"), 1u);
  fs::permissions("locked", fs::perms::owner_all);
}

// A file without write permission, by its name or behind a link, is the
// user's to keep: it is not replaced, whoever runs the program.
TEST(ReplaceFileAtomically, LeavesAReadOnlyFileAsItIs) {
  for (const bool throughALink : {false, true}) {
    ScratchDirectory scratch;
    writeFile("kept.opt", "old");
    fs::permissions("kept.opt", fs::perms::owner_read | fs::perms::group_read);
    const fs::path name = throughALink ? "quorvist.opt" : "kept.opt";
    if (throughALink) fs::create_symlink("kept.opt", name);
    errno = 0;
    EXPECT_FALSE(replaceFileAtomically(name, "new")) << name;
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(readFile("kept.opt"), "old");
    EXPECT_EQ(entryCount("."), throughALink ? 2u : 1u);
  }
}

struct OpenedPlaceCase {
  const char* name;
  std::function<void(const fs::path&)> plant;
  int error;  // what a write and a read of the name fail with
};

// Where a file belongs, anything else is refused at once: a FIFO would
// hold the open until a reader or writer came.
TEST(OpenRegularFile, RefusesAnythingButAFileWithoutWaiting) {
  const std::vector<OpenedPlaceCase> cases = {
      {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, kNotRegularFile},
      {"directory", [](const fs::path& at) { fs::create_directory(at); }, EISDIR},
      {"device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }, kNotRegularFile}};
  for (const OpenedPlaceCase& c : cases) {
    ScratchDirectory scratch;
    c.plant("place");
    errno = 0;
    EXPECT_EQ(openRegularFile(AT_FDCWD, "place", O_RDONLY), -1) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    if (c.error == kNotRegularFile) {
      EXPECT_EQ(fileFailureText(errno), "not a regular file");
    }
  }
  ScratchDirectory scratch;
  ASSERT_EQ(::mkfifo("output.txt", 0600), 0);
  EXPECT_FALSE(FileWriter("output.txt").opened());
  EXPECT_EQ(errno, kNotRegularFile);
  EXPECT_EQ(fs::status("output.txt").type(), fs::file_type::fifo);
}

// A file with a second name is not written over: the name written gets a
// new file of the same mode, and the other name keeps the old bytes.
TEST(FileWriter, ReplacesAHardLinkedFileKeepingItsMode) {
  ScratchDirectory scratch;
  writeFile("outside.txt", "precious");
  fs::permissions("outside.txt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link("outside.txt", "out.txt");
  FileWriter file("out.txt");
  ASSERT_TRUE(file.opened());
  EXPECT_TRUE(file.write("new"));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(readFile("outside.txt"), "precious");
  EXPECT_EQ(readFile("out.txt"), "new");
  EXPECT_EQ(fs::hard_link_count("out.txt"), 1u);
  EXPECT_EQ(fs::status("out.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entryCount("."), 2u);
}

}  // namespace
}  // namespace quorvist
