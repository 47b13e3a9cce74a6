// Versions of one game that today's MAME lists under descriptions longer
// than a row: each row and F5 tell them apart; the DOS MAME's rows and
// status row stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "game_panel_fixture.h"
#include "support/scratch_directory.h"

namespace quorvist::testing {
namespace {

// 59 characters, more than the 52 a row shows, so the version appended to it falls outside the
// row.
const std::string kSame = "Ms. Pac-Man/Galaga - 20th Anniversary Class of 1981 Reunion";

class GamePanelLongNamesTest : public GamePanelFixture {
 protected:
  // Not the gtest hook `SetUp`: each test calls it with the version it needs, and may call it
  // again to fill the list anew for another MAME. The same names go into the list and into
  // dirlist2.txt.
  void setUp(const std::string& version) {
    harness.program.state.mameVersion = version;
    const std::vector<std::pair<std::string, std::string>> games = {{"20pacgal", "Ms. Pac-Man"},
                                                                    {"20pacgalr0", kSame + " (V1.00)"},
                                                                    {"20pacgalr1", kSame + " (V1.01)"},
                                                                    {"galaga", "Galaga"},
                                                                    {"galagao", "Galaga"}};
    GameList& list = harness.program.games;
    list.gameCount = 0;
    std::vector<std::string> lines = {"Name:             Description:"};
    for (const auto& [name, description] : games) {
      // The count is raised before it is used as index, so entries start at 1.
      GameEntry& entry = list.entries[static_cast<std::size_t>(++list.gameCount)];
      entry = GameEntry{name, description};
      // Names are padded to 18 characters, which puts the opening quote in column 19; a longer
      // name would make the subtraction wrap.
      lines.push_back(name + std::string(18 - name.size(), ' ') + "\"" + description + "\"");
    }
    writeLines("dirlist2.txt", lines);
  }
};

// A row as the list shows it from column 3: two blanks, 52 columns of
// text, the blank where the selection's bracket stands.
std::string listed(const std::string& text) { return "  " + text + std::string(52 - text.size(), ' ') + " "; }

// The short name ends at the last text column and the description gives way to it: 41 characters,
// a blank and the 10 of 20pacgalr0 make 52. The two Galaga rows show that equal short descriptions
// count as well, not only cut ones.
TEST_F(GamePanelLongNamesTest, RowsThatWouldLookTheSameEndInTheShortName) {
  setUp("MAME v0.251 (unknown)");
  run({}, 1);
  EXPECT_EQ(cells(6, 3, 57), "[ Ms. Pac-Man" + std::string(41, ' ') + "]") << "told apart already";
  EXPECT_EQ(cells(7, 3, 57), listed(kSame.substr(0, 41) + " 20pacgalr0"));
  EXPECT_EQ(cells(8, 3, 57), listed(kSame.substr(0, 41) + " 20pacgalr1"));
  EXPECT_EQ(cells(9, 3, 57), listed("Galaga" + std::string(39, ' ') + " galaga"));
  EXPECT_EQ(cells(10, 3, 57), listed("Galaga" + std::string(38, ' ') + " galagao"));
}

// Rows 7 and 8 come out identical here, and the two Galaga entries get no short name either.
TEST_F(GamePanelLongNamesTest, TheDosMamesRowsShowTheDescriptionAlone) {
  setUp("M.A.M.E. v0.37 BETA 16");
  run({}, 1);
  EXPECT_EQ(cells(7, 3, 57), listed(kSame.substr(0, 52)));
  EXPECT_EQ(cells(8, 3, 57), listed(kSame.substr(0, 52)));
  EXPECT_EQ(cells(9, 3, 57), listed("Galaga"));
}

TEST_F(GamePanelLongNamesTest, F5ShowsALongNameWholeOnRow24UntilTheNextKey) {
  setUp("MAME v0.251 (unknown)");
  run({key(keys::kF5), "z"}, 3);
  // The status row has eight columns for the name, so ten characters become seven and a tilde.
  EXPECT_EQ(rowAtKey(1, 4).substr(69, 8), "20PACGA~");
  EXPECT_EQ(rowAtKey(1, 24).substr(0, 22), "Short name: 20PACGALR1");
  EXPECT_EQ(cells(24, 1, 80), std::string(80, ' ')) << "gone after the next key";

  setUp("M.A.M.E. v0.37 BETA 16");
  run({key(keys::kF5), "z"}, 3);
  // The recorded screens go on across runs: keys 0 and 1 belong to the first run, 2 and 3 to this
  // one, so index 3 is the screen as the second z was taken.
  EXPECT_EQ(rowAtKey(3, 4).substr(69, 8), "20PACGA~");
  EXPECT_EQ(rowAtKey(3, 24), std::string(80, ' ')) << "the DOS MAME's row 24 stays blank";
}

}  // namespace
}  // namespace quorvist::testing
