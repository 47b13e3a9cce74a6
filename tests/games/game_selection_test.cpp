/*
 * Checks how a list selection is kept in range, how a random fraction becomes a selection, and how
 * typed letters search the list by prefix. The first two are functions of plain numbers and run
 * over small tables; the prefix search changes a ProgramState against a GameList, so a fixture
 * builds both anew for each case. One test chains randomPick into clampedSelection, since the
 * uneven odds show only when both have run.
 */
#include "games/game_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quorvist {
namespace {

TEST(ClampedSelectionTest, KeepsTheSelectionInsideTheList) {
  struct Case {
    int selection, gameCount, expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, 5, 1}, {-16, 5, 1}, {1, 5, 1}, {5, 5, 5}, {6, 5, 5}, {22, 5, 5}, {3, 1, 1}, {18, 20, 18}}) {
    EXPECT_EQ(clampedSelection(c.selection, c.gameCount), c.expected) << c.selection << " of " << c.gameCount;
  }
}

TEST(RandomPickTest, SubtractsOneInsideTheIntegerPart) {
  struct Case {
    double unit;
    int gameCount, expected;
  };
  for (const Case& c : std::vector<Case>{{0.0, 10, 0},
                                         {0.05, 10, 0},
                                         {0.1, 10, 1},
                                         {0.15, 10, 1},
                                         {0.55, 10, 5},
                                         {0.999, 10, 9},
                                         {0.5, 1, 0},
                                         {0.999, 2000, 1998}}) {
    EXPECT_EQ(randomPick(c.unit, c.gameCount), c.expected) << c.unit << " of " << c.gameCount;
  }
}

// For four games randomPick gives 0 to 3 and the clamp turns 0 into 1. Units below 0.25 and those
// from 0.25 to 0.5 therefore both end on entry 1: 2000 hits, against 1000 each for entries 2 and
// 3.
TEST(RandomPickTest, AfterTheMoveCheckTheFirstEntryIsTwiceAsLikelyAndTheLastNeverPicked) {
  constexpr int kGames = 4;
  constexpr int kSteps = 4000;
  std::map<int, int> hits;
  for (int step = 0; step < kSteps; ++step) {
    // The half step keeps every unit off the exact quarters, where rounding could move a hit to
    // the neighbouring entry.
    const double unit = (step + 0.5) / kSteps;
    ++hits[clampedSelection(randomPick(unit, kGames), kGames)];
  }
  EXPECT_EQ(hits[1], 2 * kSteps / kGames);
  EXPECT_EQ(hits[2], kSteps / kGames);
  EXPECT_EQ(hits[3], kSteps / kGames);
  EXPECT_EQ(hits.count(kGames), 0u);
}

struct TypeAheadCase {
  const char* name;
  std::string typed;
  int selected;
  std::string searchText;
};

class TypeAheadTest : public ::testing::TestWithParam<TypeAheadCase> {
 protected:
  TypeAheadTest() {
    const std::vector<std::string> entries = {"Galaga", "Galaxian", "Gauntlet", "Pac-Man", "Pengo", "1942"};
    // Counting up before the store leaves entry 0 unused: Galaga is 1 and 1942 is 6.
    for (const auto& entry : entries) games.entries[static_cast<std::size_t>(++games.gameCount)] = entry;
    state.selectedGame = 3;
  }
  GameList games;
  ProgramState state;
};

TEST_P(TypeAheadTest, SelectsTheFirstEntryWithThePrefix) {
  const TypeAheadCase& c = GetParam();
  // Letters go in singly because each builds on the prefix kept so far: in "ppe", p finds Pac-Man,
  // pp falls back to p, and pe finds Pengo.
  for (char typed : c.typed) typeAhead(state, games, typed);
  EXPECT_EQ(state.selectedGame, c.selected);
  EXPECT_EQ(state.searchText, c.searchText);
  EXPECT_EQ(state.searchLength, static_cast<int>(c.searchText.size()));
}

INSTANTIATE_TEST_SUITE_P(Prefixes, TypeAheadTest,
                         ::testing::Values(TypeAheadCase{"FirstLetter", "g", 1, "g"},
                                           TypeAheadCase{"LongerPrefix", "gau", 3, "gau"},
                                           TypeAheadCase{"CaseIgnoredTypedCaseKept", "GaLAx", 2, "GaLAx"},
                                           TypeAheadCase{"SameLetterTwiceFallsBackToTheLetter", "pp", 4, "p"},
                                           TypeAheadCase{"FallbackThenContinues", "ppe", 5, "pe"},
                                           TypeAheadCase{"NoEntryKeepsSelectionAndEmptiesPrefix", "x", 3, ""},
                                           TypeAheadCase{"NoEntryAfterAMatch", "gx", 1, ""},
                                           TypeAheadCase{"Digit", "1", 6, "1"},
                                           TypeAheadCase{"SpaceMatchesNoEntry", " ", 3, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvist
