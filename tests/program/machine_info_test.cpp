/*
 * Checks the texts that present a machine's facts: a single line cut to a width, a page with one
 * fact to a line, and the wrapping of longer text. The machines come from one shared table, read
 * from a fixture document, and are looked up by name. The single line drops what is unknown,
 * whereas the page names it, so the same machine is used to test both.
 */
#include "program/machine_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mame/machine_facts_fixture.h"

namespace quorvist {
namespace {

using Lines = std::vector<std::string>;

// Read once, on the first call, and kept until the program ends, so the tests share one table and
// what they look up in it stays usable.
const MachineFactsTable& fixture() {
  static const MachineFactsTable table = *testing::readInPieces(testing::fixtureDocument(), 1 << 20);
  return table;
}

struct InfoCase {
  const char* name;
  const char* machine;
  std::size_t width;
  const char* line;
};

class InfoLineTest : public ::testing::TestWithParam<InfoCase> {};

// A field that does not fit is dropped whole. pacman's full line has 77 characters and fits in 79;
// at 76 the last field goes with its comma, which leaves 59. Only when the first field alone is
// too long is it cut inside, as "199?" to "199" at width 3. A machine with nothing to tell gives
// an empty line.
TEST_P(InfoLineTest, TellsTheFactsInWholeFields) {
  const InfoCase& c = GetParam();
  const auto machine = fixture().find(c.machine);
  ASSERT_TRUE(machine);
  EXPECT_EQ(infoLine(*machine, c.width), c.line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Machines, InfoLineTest,
    ::testing::Values(
        InfoCase{"CloneWithEveryField", "pacman", 79,
                 "1980, Namco (Midway license), 2P, joy 4-way, good, vertical, clone of puckman"},
        InfoCase{"CutAtAFieldBoundary", "pacman", 76, "1980, Namco (Midway license), 2P, joy 4-way, good, vertical"},
        InfoCase{"FirstFieldAloneIsCut", "fruitnut", 3, "199"},
        InfoCase{"FirstControlAndHowManyMore", "kinst", 79,
                 "1994, Rare / Nintendo, 2P, joy 8-way 6 buttons + 1 more, imperfect, vertical"},
        InfoCase{"NoScreenNoPlayers", "fruitnut", 79, "199?, Bell-Fruit & Co., only_buttons 12 buttons, preliminary"},
        InfoCase{"DeviceWithNothingToTell", "namco51", 79, ""},
        InfoCase{"OddValuesLeftOut", "oddity", 79, "paddle strange2-way, horizontal"}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST(InfoPageFacts, NameEveryFactWithMamesTextInCp437) {
  const auto machine = fixture().find("oddity");
  ASSERT_TRUE(machine);
  const Lines lines = factLines(*machine);
  EXPECT_EQ(lines.front(), "Name: oddity");
  // Only the name and the description are checked by position; the other lines are searched for,
  // so their order is free. The literal is split because "a" is a hexadecimal digit and would be
  // taken into the escape before it.
  EXPECT_EQ(lines[1],
            "Description: Caf\x82 \x01 Ma\xa4"
            "ana");
  // The page writes out an absent year and an unknown driver, both of which the single line leaves
  // out for this machine.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Year: -"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Driver: unknown"), lines.end());
  const auto kinst = factLines(*fixture().find("kinst"));
  EXPECT_NE(std::find(kinst.begin(), kinst.end(), "Screen: vertical (270 degrees), 2 screens"), kinst.end());
  EXPECT_NE(std::find(kinst.begin(), kinst.end(), "Needs a CHD: yes"), kinst.end());
  // Both controls in full, where the single line gives the first and "+ 1 more".
  EXPECT_NE(
      std::find(kinst.begin(), kinst.end(), "Controls: joy 8-way 6 buttons + stick 3 (half4)-way 6 buttons"),
      kinst.end());
  const auto namco51 = factLines(*fixture().find("namco51"));
  EXPECT_NE(std::find(namco51.begin(), namco51.end(), "Screen: none"), namco51.end());
}

struct WrapCase {
  const char* name;
  std::string text;
  std::size_t width;
  Lines lines;
};

class WrappedLinesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedLinesTest, BreaksAtBlanksAndKeepsLineEnds) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(wrappedLines(c.text, c.width), c.lines);
}

// At width 8 the text breaks at the blank after "a maze", and that blank is dropped. A word longer
// than the width is cut into pieces of the width, 10 letters at 4 into 4, 4 and 2. "\r\n" counts
// as one line end, so the blank line comes from the "\n" after it. Empty text gives one empty
// line, not none.
INSTANTIATE_TEST_SUITE_P(Texts, WrappedLinesTest,
                         ::testing::Values(WrapCase{"Fits", "a maze game", 20, {"a maze game"}},
                                           WrapCase{"AtTheLastBlank", "a maze game", 8, {"a maze", "game"}},
                                           WrapCase{"LongWordCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                                           WrapCase{"LineEndsKept", "one\r\n\ntwo", 10, {"one", "", "two"}},
                                           WrapCase{"Empty", "", 10, {""}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorvist
