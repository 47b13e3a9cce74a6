// A name the program passes as literal names exactly one entry, whatever
// wildcards it holds; a name without wildcards names one entry, found as
// the path rule finds it.
#include <filesystem>
#include <map>
#include <string>

#include "interpreter_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

// Every entry below the current directory with its content.
std::map<std::string, std::string> entriesHere() {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    // An emptied directory stays visible through its "<dir>" marker: after del cfg\*.cfg the map
    // still holds "cfg" but nothing below it. Keys carry forward slashes, while the commands spell
    // the same paths with backslashes.
    found[fs::relative(entry.path(), ".").string()] = entry.is_directory() ? "<dir>" : readFile(entry.path());
  }
  return found;
}

struct LiteralCase {
  // Becomes the last part of the GoogleTest name, so it must be unique within the suite and hold
  // only letters, digits and underscores.
  const char* name;
  // The numbers in literals are zero-based positions in arguments: with {"/Y", "?*"} and {1}, "/Y"
  // remains a switch and "?*" is the literal name.
  Command command;
  // Compared as a whole, so an entry too many fails like one missing. A case that redirects to
  // out.txt must list that file too; one that writes to NUL: has none to list.
  std::map<std::string, std::string> after;  // every entry afterwards
};

class LiteralOperandTest : public InterpreterTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(LiteralOperandTest, NamesOneEntryOnly) {
  // The names are chosen so that a literal wrongly read as a pattern shows: "?*.cfg" would also
  // match pacman.cfg, and "?*" would also match cfg and roms.
  layOut({{"cfg/?*.cfg", "wild"}, {"cfg/pacman.cfg", "p"}, {"?*/x", "patched"}, {"roms/a.zip", "a"}});
  run(GetParam().command);
  EXPECT_EQ(entriesHere(), GetParam().after);
}

// The literal "/Q" is looked up as a name, finds no entry and so deletes nothing. The literal
// "a+b.cfg" keeps its plus as part of the target name instead of joining files. The last case has
// no literals and is the counterpart: cfg\*.cfg takes both files in cfg.
INSTANTIATE_TEST_SUITE_P(
    Builtins, LiteralOperandTest,
    ::testing::Values(
        LiteralCase{
            "delOfAWildName",
            Command{.program = "del", .arguments = {"cfg\\?*.cfg"}, .output = "NUL:", .literals = {0}},
            {{"cfg", "<dir>"},
             {"cfg/pacman.cfg", "p"},
             {"?*", "<dir>"},
             {"?*/x", "patched"},
             {"roms", "<dir>"},
             {"roms/a.zip", "a"}}},
        LiteralCase{
            "deltreeOfAWildName",
            Command{.program = "deltree", .arguments = {"/Y", "?*"}, .output = "NUL:", .literals = {1}},
            {{"cfg", "<dir>"},
             {"cfg/?*.cfg", "wild"},
             {"cfg/pacman.cfg", "p"},
             {"roms", "<dir>"},
             {"roms/a.zip", "a"}}},
        LiteralCase{
            "deltreeOfADotIsNothing",
            Command{.program = "deltree", .arguments = {"/Y", "."}, .output = "NUL:", .literals = {1}},
            {{"cfg", "<dir>"},
             {"cfg/?*.cfg", "wild"},
             {"cfg/pacman.cfg", "p"},
             {"?*", "<dir>"},
             {"?*/x", "patched"},
             {"roms", "<dir>"},
             {"roms/a.zip", "a"}}},
        LiteralCase{"aLiteralSwitchIsAName",
                    Command{.program = "del", .arguments = {"/Q"}, .output = "NUL:", .literals = {0}},
                    {{"cfg", "<dir>"},
                     {"cfg/?*.cfg", "wild"},
                     {"cfg/pacman.cfg", "p"},
                     {"?*", "<dir>"},
                     {"?*/x", "patched"},
                     {"roms", "<dir>"},
                     {"roms/a.zip", "a"}}},
        LiteralCase{
            "dirOfAWildName",
            Command{
                .program = "dir", .arguments = {"/b", "cfg\\?*.cfg"}, .output = "out.txt", .literals = {1}},
            {{"cfg", "<dir>"},
             {"cfg/?*.cfg", "wild"},
             {"cfg/pacman.cfg", "p"},
             {"?*", "<dir>"},
             {"?*/x", "patched"},
             {"roms", "<dir>"},
             {"roms/a.zip", "a"},
             {"out.txt", "?*.cfg\r\n"}}},
        LiteralCase{
            "dirOfALiteralDirectoryListsIt",
            Command{.program = "dir", .arguments = {"/b", "?*"}, .output = "out.txt", .literals = {1}},
            {{"cfg", "<dir>"},
             {"cfg/?*.cfg", "wild"},
             {"cfg/pacman.cfg", "p"},
             {"?*", "<dir>"},
             {"?*/x", "patched"},
             {"roms", "<dir>"},
             {"roms/a.zip", "a"},
             {"out.txt", "x\r\n"}}},
        LiteralCase{"copyOfAWildNameWithAPlus",
                    Command{.program = "copy",
                            .arguments = {"cfg\\?*.cfg", "a+b.cfg"},
                            .output = "NUL:",
                            .literals = {0, 1}},
                    {{"cfg", "<dir>"},
                     {"cfg/?*.cfg", "wild"},
                     {"cfg/pacman.cfg", "p"},
                     {"?*", "<dir>"},
                     {"?*/x", "patched"},
                     {"roms", "<dir>"},
                     {"roms/a.zip", "a"},
                     {"a+b.cfg", "wild"}}},
        LiteralCase{"aPatternStillMatches",
                    Command{.program = "del", .arguments = {"cfg\\*.cfg"}, .output = "NUL:"},
                    {{"cfg", "<dir>"},
                     {"?*", "<dir>"},
                     {"?*/x", "patched"},
                     {"roms", "<dir>"},
                     {"roms/a.zip", "a"}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Marking an argument literal changes how it is matched, not how the command is spelled: no quotes
// or escapes appear around "?*".
TEST(LiteralCommandText, IsWrittenAsBefore) {
  const Command command{.program = "deltree", .arguments = {"/Y", "?*"}, .literals = {1}};
  EXPECT_EQ(command.text(), "deltree /Y ?*");
}

struct CaseVariantCase {
  const char* name;
  // Has no wildcards. Whether it equals a name on disk letter for letter or only without regard to
  // case decides which file goes.
  const char* operand;
  std::map<std::string, std::string> after;
};

class OneCaseVariantTest : public InterpreterTest, public ::testing::WithParamInterface<CaseVariantCase> {};

// An operand without wildcards must remove the same single file whether or not it is marked
// literal, so both passes share one expected result.
TEST_P(OneCaseVariantTest, IsDeleted) {
  // The three names differ only in case, so this needs a file system that tells case apart.
  layOut({{"cfg/pacman.cfg", "1"}, {"cfg/PACMAN.CFG", "2"}, {"cfg/Pacman.cfg", "3"}});
  for (const bool literal : {false, true}) {
    SCOPED_TRACE(literal ? "literal" : "pattern");
    // Each pass deletes from its own copy, "p" or "l", because the first deletion would leave the
    // second pass only two of the three variants.
    const fs::path copy = scratch.path() / (literal ? "l" : "p");
    // Must come first: fs::copy creates the final cfg directory but not a missing parent.
    fs::create_directories(copy);
    fs::copy(scratch.path() / "cfg", copy / "cfg", fs::copy_options::recursive);
    // Both the operand and entriesHere() start from the current directory, so the map covers this
    // copy alone.
    fs::current_path(copy);
    Command command{.program = "del", .arguments = {GetParam().operand}, .output = "NUL:"};
    if (literal) command.literals = {0};
    run(command);
    EXPECT_EQ(entriesHere(), GetParam().after);
    fs::current_path(scratch.path());
  }
}

// Name order here is by character code, with capitals before small letters: PACMAN.CFG,
// Pacman.cfg, pacman.cfg. PaCmAn.CfG equals none of them, so the first, holding "2", goes.
// Pacman.cfg exists exactly, so it goes although PACMAN.CFG sorts before it.
INSTANTIATE_TEST_SUITE_P(
    Del, OneCaseVariantTest,
    ::testing::Values(CaseVariantCase{"theExactNameFirst",
                                      "cfg\\Pacman.cfg",
                                      {{"cfg", "<dir>"}, {"cfg/pacman.cfg", "1"}, {"cfg/PACMAN.CFG", "2"}}},
                      CaseVariantCase{"elseTheFirstInNameOrder",
                                      "cfg\\PaCmAn.CfG",
                                      {{"cfg", "<dir>"}, {"cfg/pacman.cfg", "1"}, {"cfg/Pacman.cfg", "3"}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
