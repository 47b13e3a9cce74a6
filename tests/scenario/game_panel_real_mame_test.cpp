/*
 * Builds the game list from the listing of an installed MAME and checks the panel drawn from it.
 * The listing is written, sorted by a second command and then matched against a scratch ROM
 * directory; machines without ROMs go to notfound.txt. Without that MAME the test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "flow/start_up_route.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::ProgramHarness;
using testing::readLines;
using testing::ScratchDirectory;
using testing::writeFile;

using Lines = std::vector<std::string>;

constexpr const char* kRealMame = "/usr/games/mame";

// The blank after the name keeps "pong" from fitting a longer name that starts alike; position 0
// restricts rfind to the start of the line.
bool holdsLineOf(const Lines& lines, const std::string& shortName) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.rfind(shortName + " ", 0) == 0; });
}

// Debian's MAME lists its machines; a ROM directory holds three TTL
// machines as empty directories and three games as empty archives.
TEST(GamePanelRealMameTest, ListsThePresentMachinesOfTheRealListing) {
  if (!fs::exists(kRealMame)) GTEST_SKIP() << "MAME is not installed";
  // The commands below name no directory, so mame and sort are found through PATH.
  const testing::ScopedVariable path{"PATH", "/usr/games:/usr/bin:/bin"};

  ScratchDirectory scratch;
  for (const char* machine : {"pong", "breakout", "rebound"})
    fs::create_directories(fs::path("roms") / machine);
  for (const char* archive : {"pacman.zip", "Galaga.zip", "DKONG.ZIP"})
    writeFile(fs::path("roms") / archive, "");

  ProgramHarness harness;
  Program& program = harness.program;
  program.runCommand(
      Command{.program = "mame", .arguments = {"-listfull"}, .input = {}, .output = "dirlist1.txt"});
  // Reads what the first command wrote, so the order of the two is fixed.
  program.runCommand(
      Command{.program = "sort", .arguments = {}, .input = "dirlist1.txt", .output = "dirlist2.txt"});
  // Written in capitals although the directory is roms, and the archives mix their case too: the
  // search has to ignore case. Paths are filled from index 1.
  program.romPaths.paths[1] = "ROMS";
  program.romPaths.romPathCount = 1;
  program.state.savedSelection = 1;

  ASSERT_EQ(buildGameList(program), Step::enterGamePanel);
  harness.console.setIdleLimit(0);
  EXPECT_THROW(testing::runPanel(Step::drawGamePanel, program), ScriptEnded);

  // The texts are those of the installed MAME, so a release that words one differently fails here.
  const Lines expected = {"Breakout [TTL]",   "Donkey Kong (US set 1)", "Galaga (Namco rev. B)",
                          "Pac-Man (Midway)", "Pong (Rev E) [TTL]",     "Rebound (Rev B) [TTL]"};
  const Lines shortNames = {"breakout", "dkong", "galaga", "pacman", "pong", "rebound"};
  ASSERT_EQ(program.games.gameCount, 6);
  for (int i = 1; i <= 6; ++i) {
    const std::string& description = expected[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(program.games.description(i), description);
    EXPECT_EQ(program.games.entry(i).shortName, shortNames[static_cast<std::size_t>(i - 1)]);
    // Entry 1 stands on row 6, its text from column 5 on.
    EXPECT_EQ(program.screen.rowText(5 + i).substr(4, description.size()), description) << "row " << 5 + i;
  }
  EXPECT_EQ(program.screen.rowText(4).substr(16, 4), "/ 6 ");

  const Lines notFound = readLines("notfound.txt");
  // Close relatives of the games present: Galaga.zip must not count as galagao.
  for (const char* missing : {"puckman", "dkongjr", "galagao", "mspacman"}) {
    EXPECT_TRUE(holdsLineOf(notFound, missing)) << missing;
  }
  for (const char* present : {"pong", "pacman", "breakout", "rebound", "zaxxon"}) {
    EXPECT_FALSE(holdsLineOf(notFound, present)) << present;
  }
}

}  // namespace
}  // namespace quorvist
