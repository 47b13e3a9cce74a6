// Debian's MAME 0.251 through the interpreter: its listing reaches the
// program in the 10-column layout (the 18-column one for longer names),
// its usage text unchanged, and a game run returns. Skipped where
// /usr/games/mame is not installed.
#include <filesystem>
#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRealMame = "/usr/games/mame";

class RealMameTest : public InterpreterTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kRealMame)) GTEST_SKIP() << kRealMame << " is not installed";
  }
  SearchPathPrefix onPath{"/usr/games"};
};

// A name of 1 to 8 characters puts the opening quote at index 10, one of 9 to 16 at index 18:
// "attache" has 7 characters and 3 blanks, "attache816" has 10 and 8. A line without a blank gives
// npos, which fails the limit of 16. The size check keeps the opening and closing quotes two
// different characters.
bool inTheLayout(const std::string& line) {
  const std::size_t nameEnd = line.find(' ');
  const std::size_t column = nameEnd <= 8 ? 10 : 18;
  return nameEnd >= 1 && nameEnd <= 16 && line.size() > column + 1 &&
         line.find_first_not_of(' ', nameEnd) == column && line[column] == '"' && line.back() == '"';
}

TEST_F(RealMameTest, TheFullListingArrivesInTheTenOrEighteenColumnLayout) {
  run(commandOf("mame", {"-listfull"}, "dirlist1.txt"));

  const std::vector<std::string> lines = readLines("dirlist1.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("Name:")) << lines[0];
  std::size_t games = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(inTheLayout(lines[i])) << "line " << i + 1 << ": " << lines[i];
    // Stops at the first bad line, so a wrong layout gives one failure and not one for each of
    // thousands of games.
    if (!inTheLayout(lines[i])) break;
    ++games;
  }
  EXPECT_GT(games, 44500u);
  EXPECT_LT(games, 45500u);
  // In CP437 the byte 0x82 is an e with an acute accent; UTF-8 would need two bytes and break the
  // match.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "attache   \"Attach\x82\""), lines.end())
      << "CP437 description";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "attache816        \"Attach\x82 8:16\""), lines.end())
      << "a long name";
}

TEST_F(RealMameTest, TheUsageTextBeginsWithTheVersion) {
  run(commandOf("mame", {"-?"}, "output.txt"));
  const std::vector<std::string> lines = readLines("output.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("MAME v0.251 (")) << lines[0];
}

// With no mame.exe in the current directory, the run has to be found through the search path. The
// two-second limit makes the emulator end by itself.
TEST_F(RealMameTest, AGameRunFoundOnThePathReturns) {
  ASSERT_FALSE(fs::exists("mame.exe"));
  run(Command::fromWords("mame.exe PONG -video none -sound none -seconds_to_run 2"));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r).find("Bad command"), std::string::npos) << row(r);
}

}  // namespace
}  // namespace quorvist::testing
