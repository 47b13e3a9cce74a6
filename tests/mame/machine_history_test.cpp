/*
 * Checks how a machine's story is looked up in a history.xml and how that file is found below a
 * folder. The lookup cases write their content to a scratch directory and compare what
 * `historyText` returns with a text or with nothing; the folder test builds up the candidates for
 * `historyFileIn` step by step. Each test creates its ScratchDirectory first, because the relative
 * paths used after it belong there.
 */
#include "mame/machine_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scratch_directory.h"

namespace quorvist {
namespace {

using testing::ScratchDirectory;
using testing::writeFile;

// pacman stands in two entries with different texts, so a result tells which one was taken, and
// galaga is both a system and a software item. The texts bring an escaped ampersand, a CDATA
// section with bare angle brackets and a line break, and an accented letter of two UTF-8 bytes.
constexpr const char* kHistory =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<history version=\"2.51\" date=\"2022-12-31\">\n"
    "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"galaga\" />\n\t\t</systems>\n"
    "\t\t<software>\n\t\t\t<item list=\"nes\" name=\"galaga\" />\n\t\t</software>\n"
    "\t\t<text>Galaga &amp; its story.</text>\n\t</entry>\n"
    "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"puckman\" />\n\t\t\t<system name=\"pacman\" />\n"
    "\t\t</systems>\n\t\t<text><![CDATA[Pac-Man <1980>\nCaf\xc3\xa9]]></text>\n\t</entry>\n"
    "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"pacman\" />\n\t\t</systems>\n"
    "\t\t<text>A second entry for pacman.</text>\n\t</entry>\n"
    "</history>\n";

struct HistoryCase {
  const char* name;
  std::string content;
  const char* system;
  // No value means that no story is found, which is not the same as an empty story.
  std::optional<std::string> text;
};

class HistoryTextTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTextTest, FindsTheFirstEntryNamingTheSystem) {
  const HistoryCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile("history.xml", c.content);
  EXPECT_EQ(historyText("history.xml", c.system), c.text);
}

// Damage counts only up to the entry wanted: a broken tail after puckman's entry still gives its
// text, while a break inside pacman's entry gives nothing. In the software case the 20 characters
// replaced are exactly `system name="galaga"`, which leaves the software item as the only galaga.
// A document that declares and uses an entity of its own gives nothing, although its entry names
// pacman.
INSTANTIATE_TEST_SUITE_P(
    Files, HistoryTextTest,
    ::testing::Values(
        HistoryCase{"OnlyOneSystem", kHistory, "galaga", "Galaga & its story."},
        HistoryCase{"AmongSeveralSystemsFirstEntryWins", kHistory, "pacman", "Pac-Man <1980>\nCaf\xc3\xa9"},
        HistoryCase{"LetterCaseIgnored", kHistory, "PUCKMAN", "Pac-Man <1980>\nCaf\xc3\xa9"},
        HistoryCase{"SoftwareItemIsNoSystem",
                    std::string(kHistory).replace(std::string(kHistory).find("system name=\"galaga\""), 20,
                                                  "system name=\"xevious\""),
                    "galaga", std::nullopt},
        HistoryCase{"NameIsALiteral", kHistory, "pac*", std::nullopt},
        HistoryCase{"Absent", kHistory, "dkong", std::nullopt},
        HistoryCase{"BrokenAfterTheEntry",
                    std::string(kHistory).substr(0, std::string(kHistory).find("</history>")) +
                        "<entry><oops></entry>",
                    "puckman", "Pac-Man <1980>\nCaf\xc3\xa9"},
        HistoryCase{"BrokenBeforeTheEntry", "<history><entry><systems><system name=\"pacman\"/></entry>",
                    "pacman", std::nullopt},
        HistoryCase{
            "EntitiesOfItsOwnEndTheReading",
            "<!DOCTYPE history [<!ENTITY e \"many\">]><history><entry><systems><system name=\"pacman\"/>"
            "</systems><text>&e;&e;</text></entry></history>",
            "pacman", std::nullopt},
        HistoryCase{"NotXml", "\x89PNG\r\n\x1a\n", "pacman", std::nullopt},
        HistoryCase{"Empty", "", "pacman", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(HistoryFileIn, HistoryFolderFirstThenDats) {
  ScratchDirectory scratch;
  EXPECT_EQ(historyFileIn("."), std::nullopt);
  std::filesystem::create_directories("history/history.xml");  // a directory is no file
  EXPECT_EQ(historyFileIn("."), std::nullopt);
  // The directory named history.xml is still in place here, so the search has to pass over it and
  // go on to dats.
  writeFile("dats/history.xml", kHistory);
  EXPECT_EQ(historyFileIn("."), std::filesystem::path("./dats/history.xml"));
  // The directory must go before a file can take its name. The file in dats stays, so the last
  // check shows that the history folder is preferred when both have one.
  std::filesystem::remove("history/history.xml");
  writeFile("history/history.xml", kHistory);
  EXPECT_EQ(historyFileIn("."), std::filesystem::path("./history/history.xml"));
}

// Both cases give the same empty result as a system that isn't listed, so a caller can't tell them
// apart by it.
TEST(HistoryText, MissingFileOrDirectoryIsNothing) {
  ScratchDirectory scratch;
  EXPECT_EQ(historyText("history.xml", "pacman"), std::nullopt);
  std::filesystem::create_directories("dir.xml");
  EXPECT_EQ(historyText("dir.xml", "pacman"), std::nullopt);
}

}  // namespace
}  // namespace quorvist
