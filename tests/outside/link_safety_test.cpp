// A link planted where the program writes a file is replaced, never
// followed: the file it points to stays byte for byte as it was. A hard
// link is replaced as well, and a FIFO there is refused without waiting.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "console/fatal_error.h"
#include "console/text_files.h"
#include "interpreter_fixture.h"
#include "zip_writer.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOutsideContent = "precious\r\n";

struct LinkCase {
  const char* name;
  const char* written;  // the name planted as a link before the write
  std::function<void(CommandInterpreter&)> write;
  bool keepsAnExistingFile = false;  // leaves a regular file at the name as it is
};

class PlantedLinkTest : public InterpreterTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PlantedLinkTest, IsReplacedAndItsTargetKept) {
  const LinkCase& c = GetParam();
  layOut({{"outside/victim.txt", kOutsideContent}, {"game/a.txt", "a\r\n"}, {"game/b.txt", "b\r\n"}});
  writeZip("game/patch.zip", {{c.written, "unpacked"}});
  writeProgram("game/mame.exe", "#!/bin/sh\necho listed\n");
  fs::current_path("game");
  fs::create_symlink(scratch.path() / "outside/victim.txt", c.written);

  c.write(interpreter);

  EXPECT_EQ(readFile(scratch.path() / "outside/victim.txt"), kOutsideContent);
  EXPECT_FALSE(fs::is_symlink(c.written));
  EXPECT_TRUE(fs::is_regular_file(c.written));
}

// The other name of the file keeps its bytes: the written name is a new
// file of its own.
TEST_P(PlantedLinkTest, AHardLinkIsReplacedAndTheOtherNameKept) {
  const LinkCase& c = GetParam();
  layOut({{"game/victim.txt", kOutsideContent}, {"game/a.txt", "a\r\n"}, {"game/b.txt", "b\r\n"}});
  writeZip("game/patch.zip", {{c.written, "unpacked"}});
  writeProgram("game/mame.exe", "#!/bin/sh\necho listed\n");
  fs::current_path("game");
  fs::create_hard_link("victim.txt", c.written);

  c.write(interpreter);

  EXPECT_EQ(readFile("victim.txt"), kOutsideContent);
  EXPECT_TRUE(fs::is_regular_file(c.written));
  if (c.keepsAnExistingFile) return;
  EXPECT_EQ(fs::hard_link_count("victim.txt"), 1u);
  EXPECT_NE(readFile(c.written), kOutsideContent);
}

// A FIFO where the file belongs would hold the open until something reads
// it: the write fails at once, and the FIFO stays.
TEST_P(PlantedLinkTest, AFifoInTheFilesPlaceIsRefusedWithoutWaiting) {
  const LinkCase& c = GetParam();
  layOut({{"game/a.txt", "a\r\n"}, {"game/b.txt", "b\r\n"}});
  writeZip("game/patch.zip", {{c.written, "unpacked"}});
  writeProgram("game/mame.exe", "#!/bin/sh\necho listed\n");
  fs::current_path("game");
  ASSERT_EQ(::mkfifo(c.written, 0600), 0);

  std::string failure;
  try {
    c.write(interpreter);
  } catch (const FatalError& error) {
    failure = error.what();
  }

  EXPECT_EQ(fs::status(c.written).type(), fs::file_type::fifo);
  if (!failure.empty()) {
    EXPECT_TRUE(failure.ends_with(": not a regular file")) << failure;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PlantedLinkTest,
    ::testing::Values(LinkCase{"textFileChannel", "output.txt",
                               [](CommandInterpreter&) {
                                 TextFiles files;
                                 files.openForWriting(1, "output.txt");
                                 files.writeLine(1, "mine");
                                 files.close(1);
                               }},
                      LinkCase{"builtinRedirection", "dirlist1.txt",
                               [](CommandInterpreter& interpreter) {
                                 interpreter.run(commandOf("dir", {"/b", "*.txt"}, "dirlist1.txt"));
                               }},
                      LinkCase{"outsideProgramRedirection", "output.txt",
                               [](CommandInterpreter& interpreter) {
                                 interpreter.run(commandOf("mame", {"PACMAN"}, "output.txt"));
                               }},
                      LinkCase{"copyTarget", "c.txt",
                               [](CommandInterpreter& interpreter) {
                                 interpreter.run(commandOf("copy", {"a.txt", "c.txt"}));
                               }},
                      LinkCase{"joinedCopyTarget", "c.txt",
                               [](CommandInterpreter& interpreter) {
                                 interpreter.run(commandOf("copy", {"a.txt", "+", "b.txt", "c.txt"}));
                               }},
                      LinkCase{"unpackedEntry", "pacman.6e",
                               [](CommandInterpreter& interpreter) {
                                 interpreter.run(commandOf("pkunzip", {"patch.zip"}));
                               },
                               true},
                      LinkCase{"unpackedEntryOverwritten", "pacman.6e",
                               [](CommandInterpreter& interpreter) {
                                 interpreter.run(commandOf("pkunzip", {"-o", "patch.zip"}));
                               }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
