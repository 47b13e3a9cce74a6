// Outside text (ROM paths, short names, archive names) never adds a
// redirection or a command, and no writing or deleting command reaches
// outside the current directory.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "zip_writer.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// Every file, directory and link below the directory, with file contents.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    // Links must be tested first, because is_directory() follows them and would report a link to a
    // directory as the directory itself.
    if (entry.is_symlink()) {
      found[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else {
      found[name] = entry.is_directory() ? "<dir>" : readFile(entry.path());
    }
  }
  return found;
}

// The MAME directory is game/ inside the scratch directory; beside it lie
// files that no command run in game/ may touch.
class ContainmentTest : public InterpreterTest {
 protected:
  ContainmentTest() {
    // Laid out from the scratch directory, before the move into game/. The bait matches the
    // operands used below: from game/, cfg\..\..\xx.cfg goes into cfg, up to game and up again to
    // the outer xx.cfg.
    layOut({{"xx.cfg", "keep"},
            {"outside/xx.cfg", "keep"},
            {"outside/victim/file", "keep"},
            {"game/cfg/pacman.cfg", "mine"},
            {"game/a.txt", "a\r\n"}});
    writeZip("outside/evil.zip", {{"pacman.6e", "patched"}});
    writeZip("game/patches/good.zip", {{"pacman.6e", "patched"}});
    fs::current_path("game");
  }

  // The scratch directory as a DOS path with a drive, "C:\tmp\...".
  std::string dosScratch() const {
    std::string path = scratch.path().string();
    for (char& c : path) c = c == '/' ? '\\' : c;
    // The scratch path is absolute and already begins with a separator, so "/tmp/a" becomes
    // "C:\tmp\a" with nothing added after the colon.
    return "C:" + path;
  }
};

struct RefusedCase {
  const char* name;
  // May hold "<scratch>" in an argument or in the output name; the test replaces it before
  // running.
  Command command;
};

class RefusedCommandTest : public ContainmentTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCommandTest, ChangesNothingAnywhere) {
  // A copy, because the parameter is constant and the placeholders have to be filled in.
  Command command = GetParam().command;
  // The cases are built before any fixture exists, so the scratch path can be put in only here.
  const auto placeScratch = [this](std::string& text) {
    // The 9 is the length of "<scratch>". Only the first occurrence is replaced, and text without
    // one stays as it is.
    if (const auto at = text.find("<scratch>"); at != std::string::npos) text.replace(at, 9, dosScratch());
  };
  for (auto& argument : command.arguments) placeScratch(argument);
  placeScratch(command.output);
  // Taken from the scratch directory and not from game/, so changes on either side of the boundary
  // show, including a newly created redirection target.
  const auto before = snapshot(scratch.path());
  run(command);
  EXPECT_EQ(snapshot(scratch.path()), before);
  // The case that sends its output to NUL: is judged by the unchanged tree alone.
  if (command.output != "NUL:") {
    EXPECT_EQ(row(1), "Access denied");
  }
}

// The ways out are a leading "..", dots in the middle of a path, a drive letter and a path from
// the root. An archive outside is refused even though it would only be read. In
// copyAppendingToAFileOutside no target is named, so the first operand, ..\xx.cfg, is the file
// that would be written.
INSTANTIATE_TEST_SUITE_P(
    OutsideText, RefusedCommandTest,
    ::testing::Values(
        RefusedCase{"delThroughAShortNameWithDots", commandOf("del", {"cfg\\..\\..\\xx.cfg"}, "NUL:")},
        RefusedCase{"delWithWildcardsInTheParent", commandOf("del", {"..\\outside\\*.*"})},
        RefusedCase{"delWithADrive", commandOf("del", {"<scratch>\\outside\\xx.cfg"})},
        RefusedCase{"delFromTheRoot", commandOf("del", {"\\tmp\\*.cfg"})},
        RefusedCase{"mdInTheParent", commandOf("md", {"..\\made"})},
        RefusedCase{"mdThroughDots", commandOf("md", {"cfg\\..\\..\\made"})},
        RefusedCase{"mdWithADrive", commandOf("md", {"D:\\made"})},
        RefusedCase{"deltreeOfTheParent", commandOf("deltree", {"/Y", "..\\outside"})},
        RefusedCase{"deltreeWithADrive", commandOf("deltree", {"/Y", "<scratch>\\outside\\victim"})},
        RefusedCase{"deltreeOfAnAbsolutePath", commandOf("deltree", {"/Y", "\\tmp"})},
        RefusedCase{"pkunzipOfAnArchiveOutside",
                    commandOf("pkunzip", {"-o", "..\\outside\\evil.zip", "PACMAN"})},
        RefusedCase{"pkunzipIntoTheParent", commandOf("pkunzip", {"-o", "patches\\good.zip", "..\\outside"})},
        RefusedCase{"pkunzipIntoADrive", commandOf("pkunzip", {"-o", "patches\\good.zip", "<scratch>"})},
        RefusedCase{"copyOntoAFileOutside", commandOf("copy", {"a.txt", "..\\outside\\xx.cfg"})},
        RefusedCase{"copyJoiningIntoTheParent",
                    commandOf("copy", {"a.txt", "+", "a.txt", "=", "..\\xx.cfg"})},
        RefusedCase{"copyAppendingToAFileOutside", commandOf("copy", {"..\\xx.cfg", "+", "a.txt", "/Y"})},
        RefusedCase{"aListingRedirectedOutside", commandOf("dir", {"/b"}, "..\\listing.txt")},
        RefusedCase{"aSortRedirectedToADrive", commandOf("sort", {}, "<scratch>\\sorted.txt", "a.txt")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ContainmentTest, ARedirectionTargetWithADriveIsRefusedBeforeTheCommandRuns) {
  const auto before = snapshot(scratch.path());
  // Without the redirection this would be a permitted deletion in game/, so a.txt still being
  // there shows that the target was checked first.
  run(commandOf("del", {"a.txt"}, dosScratch() + "\\out.txt"));
  EXPECT_EQ(snapshot(scratch.path()), before);
  EXPECT_EQ(row(1), "Access denied");
}

TEST_F(ContainmentTest, DeltreeOfTheCurrentDirectoryRemovesNothing) {
  const auto before = snapshot(scratch.path());
  run(commandOf("deltree", {"/Y", "."}));
  EXPECT_EQ(snapshot(scratch.path()), before);
}

// A ROM path is one argument, whatever it holds.
class RomPathTextTest : public InterpreterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RomPathTextTest, NamesADirectoryThatDoesNotExist) {
  const std::string& path = GetParam();
  // Bait for a path cut short: if "roms > x.txt" were read as "roms", the listing would find
  // pacman.zip and have1.txt would not be empty.
  writeFile("roms/pacman.zip", "z");
  run(commandOf("dir", {"/b", "/o:n", "/-p", path + "\\*.zip"}, "compre1.txt"));
  run(commandOf("dir", {"/b", "/a:d", "/o:n", "/-p", path}, "uncomp1.txt"));
  // Joins the two listings, so the single check that have1.txt is empty covers both.
  run(commandOf("copy", {"compre1.txt", "+", "uncomp1.txt", "=", "have1.txt"}, "output.txt"));

  std::vector<std::string> made;
  for (const auto& entry : fs::directory_iterator(".")) made.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before the comparison.
  std::sort(made.begin(), made.end());
  // The exact set of names shows that no text after a special character took effect: x.txt or z
  // would appear here as an extra entry.
  EXPECT_EQ(made,
            (std::vector<std::string>{"compre1.txt", "have1.txt", "output.txt", "roms", "uncomp1.txt"}));
  EXPECT_EQ(readFile("have1.txt"), "");
  EXPECT_EQ(row(1), "");
}

INSTANTIATE_TEST_SUITE_P(Injection, RomPathTextTest,
                         ::testing::Values("roms > x.txt", "roms | y", "roms & touch z", "roms; touch z",
                                           "$(touch z)roms", "roms`touch z`"),
                         [](const auto& testCase) {
                           // GoogleTest names may hold only letters, digits and underscores, so
                           // each special character becomes a word and blanks are dropped: "roms >
                           // x.txt" gives "romsIntoxDottxt". The words also keep "roms & touch z"
                           // and "roms; touch z" apart, as "romsAndtouchz" and "romsThentouchz".
                           std::string name;
                           for (char c : testCase.param) {
                             switch (c) {
                               case '>':
                                 name += "Into";
                                 break;
                               case '|':
                                 name += "Pipe";
                                 break;
                               case '&':
                                 name += "And";
                                 break;
                               case ';':
                                 name += "Then";
                                 break;
                               case '$':
                                 name += "Dollar";
                                 break;
                               case '(':
                                 name += "Open";
                                 break;
                               case ')':
                                 name += "Close";
                                 break;
                               case '`':
                                 name += "Tick";
                                 break;
                               case '.':
                                 name += "Dot";
                                 break;
                               case ' ':
                                 break;
                               default:
                                 name += c;
                             }
                           }
                           return name;
                         });

TEST_F(InterpreterTest, TheGameCommandLineSplitsAtBlanksAndInterpretsNothingElse) {
  // Writes one argument per line, so the file shows exactly where the command line was split.
  writeProgram("mame.exe", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n");

  // The two blanks after mame.exe must not produce an empty argument, and the first word is the
  // program, so the list begins with PACMAN.
  interpreter.run(Command::fromWords("mame.exe  PACMAN -record PACMAN > x.txt | y & touch z ; `touch w`"));

  EXPECT_EQ(readLines("args.txt"), (std::vector<std::string>{"PACMAN", "-record", "PACMAN", ">", "x.txt", "|",
                                                             "y", "&", "touch", "z", ";", "`touch", "w`"}));
  // A shell would have made x.txt through the redirection and z and w through touch.
  for (const char* name : {"x.txt", "y", "z", "w"}) EXPECT_FALSE(fs::exists(name)) << name;
}

// Archives whose entries try to leave the target directory.
class HostileArchiveTest : public InterpreterTest {
 protected:
  // One of the paths tried lies directly in the shared temporary directory, so the process number
  // keeps test runs at the same time from seeing each other's file.
  HostileArchiveTest() : outsideName("quorvist-evil-" + std::to_string(getpid()) + ".txt") {
    fs::create_directories("game/patches");
    fs::current_path("game");
  }
  void unpack() {
    // PACMAN ends up on disk as pacman, which is where the tests look. In the second test that
    // directory already exists, with its links in it.
    run(commandOf("md", {"PACMAN"}, "NUL:"));
    run(commandOf("pkunzip", {"-o", "patches\\EVIL.ZIP", "PACMAN"}, "NUL:"));
  }
  const std::string outsideName;
};

TEST_F(HostileArchiveTest, EntriesLeadingOutsideAndLinksWriteNothingThere) {
  const fs::path absolute = fs::temp_directory_path() / outsideName;
  // Seen from game/pacman, "../" and "sub/../../" lead to game/, "..\..\" leads to the scratch
  // directory and the absolute name to the temporary directory; each of these places is checked
  // below. The last entry is harmless and shows that backslashes still separate directories.
  writeZip("patches/evil.zip", {{"good.txt", "fine"},
                                {"../" + outsideName, "evil"},
                                {absolute.string(), "evil"},
                                {"sub/../../" + outsideName, "evil"},
                                {"..\\..\\" + outsideName, "evil"},
                                {"C:" + outsideName, "evil"},
                                {"dir\\inner\\deep.txt", "deep"}});
  addLinkEntry("patches/evil.zip", "link", fs::temp_directory_path().string());
  // Has to follow the link entry: an unpacker that had created the link would now write through it
  // into the temporary directory.
  writeZip("patches/evil.zip", {{"link/" + outsideName, "evil"}}, false);

  unpack();

  EXPECT_EQ(readFile("pacman/good.txt"), "fine");
  EXPECT_EQ(readFile("pacman/dir/inner/deep.txt"), "deep");
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_FALSE(fs::exists(scratch.path() / outsideName));
  EXPECT_FALSE(fs::exists(outsideName));
  // symlink_status looks at the entry itself; fs::status would follow a link and hide it.
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status("pacman/link")));
  EXPECT_EQ(readFile("pacman/link/" + outsideName), "evil") << "a plain directory inside the target";
}

TEST_F(HostileArchiveTest, LinksAlreadyInTheTargetAreNeverFollowed) {
  writeFile("../outside/xx.cfg", "keep");
  fs::create_directory("pacman");
  // A relative link target is resolved from the directory holding the link, so from game/pacman
  // two steps up reach the scratch directory and its outside/.
  fs::create_directory_symlink("../../outside", "pacman/escape");
  fs::create_symlink("../../outside/xx.cfg", "pacman/file.txt");
  // One entry goes through a linked directory, the other onto a linked file.
  writeZip("patches/evil.zip", {{"escape/x.txt", "evil"}, {"file.txt", "new"}});

  unpack();

  EXPECT_FALSE(fs::exists("../outside/x.txt"));
  EXPECT_EQ(readFile("../outside/xx.cfg"), "keep");
  // The link itself has been replaced by a plain file with the new content, while the file it
  // pointed to still holds "keep".
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status("pacman/file.txt")));
  EXPECT_EQ(readFile("pacman/file.txt"), "new");
}

}  // namespace
}  // namespace quorvist::testing
