// Debian's MAME 0.251 through the interpreter: its listing reaches the
// program in the 10-column layout (the 18-column one for longer names),
// its usage text unchanged, and a game run returns. Skipped where
// /usr/games/mame is not installed.
#include <stdio.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/interpreter_fixture.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRealMame = "/usr/games/mame";

class RealMameTest : public InterpreterTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kRealMame)) GTEST_SKIP() << kRealMame << " is not installed";
  }
  // Neither the caller's PATH nor the caller's home takes part.
  ScopedVariable path{"PATH", "/usr/games:/usr/bin:/bin"};
  ScopedVariable home{"HOME", scratch.path().string()};
};

bool inTheLayout(const std::string& line) {
  const std::size_t nameEnd = line.find(' ');
  const std::size_t column = nameEnd <= 8 ? 10 : 18;
  return nameEnd >= 1 && nameEnd <= 16 && line.size() > column + 1 &&
         line.find_first_not_of(' ', nameEnd) == column && line[column] == '"' && line.back() == '"';
}

/// The machine lines of MAME's own listing, asked directly (no interpreter).
std::vector<std::string> rawListing() {
  std::vector<std::string> lines;
  FILE* listing = popen((std::string(kRealMame) + " -listfull").c_str(), "r");
  if (listing == nullptr) return lines;
  std::array<char, 512> buffer{};
  std::string line;
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), listing) != nullptr) {
    line += buffer.data();
    if (!line.ends_with('\n')) continue;
    line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  pclose(listing);
  if (!lines.empty()) lines.erase(lines.begin());  // the header
  return lines;
}

TEST_F(RealMameTest, TheFullListingArrivesInTheTenOrEighteenColumnLayout) {
  run(commandOf("mame", {"-listfull"}, "dirlist1.txt"));

  const std::vector<std::string> lines = readLines("dirlist1.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("Name:")) << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_TRUE(inTheLayout(lines[i])) << "line " << i + 1 << ": " << lines[i];
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "attache   \"Attach\x82\""), lines.end())
      << "CP437 description";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "attache816        \"Attach\x82 8:16\""), lines.end())
      << "a long name";
  // Every machine of MAME's own listing arrives, each once; only devices
  // have names past MAME's 16 characters for a machine.
  const std::vector<std::string> raw = rawListing();
  const auto machines =
      std::ranges::count_if(raw, [](const std::string& line) { return line.find(' ') <= 16; });
  EXPECT_EQ(lines.size() - 1, static_cast<std::size_t>(machines));
}

TEST_F(RealMameTest, TheUsageTextBeginsWithTheVersion) {
  run(commandOf("mame", {"-?"}, "output.txt"));
  const std::vector<std::string> lines = readLines("output.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("MAME v0.251 (")) << lines[0];
}

TEST_F(RealMameTest, AGameRunFoundOnThePathReturns) {
  ASSERT_FALSE(fs::exists("mame.exe"));
  run(Command::fromWords("mame.exe PONG -video none -sound none -seconds_to_run 2 -cfg_directory cfg"));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r).find("Bad command"), std::string::npos) << row(r);
  // MAME writes a machine's settings when that machine has run to its end.
  EXPECT_TRUE(fs::exists("cfg/pong.cfg"));
}

}  // namespace
}  // namespace quorvist::testing
