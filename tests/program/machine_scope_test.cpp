/*
 * Checks which of the present sets are shown for a choice of scope, and how clones are folded
 * under their parents. A table of machine facts and a list of present sets are built separately
 * and joined by name in a MachineScope, whose rows are compared as names with fold marks. The two
 * deliberately do not match fully: one set has no facts, and one clone names a parent that is not
 * there. Entry numbers count from 1 in the list's order, and the tests refer to sets by these
 * numbers.
 */
#include "program/machine_scope.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quorvist {
namespace {

using Names = std::vector<std::string>;
using Unfolded = std::set<std::string, std::less<>>;

// Sets only what most cases need; the flags for BIOS, device and the rest are put on afterwards,
// in facts().
MachineEntry machine(std::string name, std::string cloneOf, DriverStatus status) {
  MachineEntry entry;
  entry.name = std::move(name);
  entry.description = entry.name;
  entry.cloneOf = std::move(cloneOf);
  entry.status = status;
  return entry;
}

// A small collection: a parent with a working and a non-working clone, a
// clone whose parent set is absent, a clone of a non-working parent, a BIOS,
// a device with ROMs, an unrunnable machine, a mechanical one, and a set MAME
// does not know.
std::shared_ptr<const MachineFactsTable> facts() {
  using enum DriverStatus;
  MachineFactsTable::Builder builder;
  // The flags below go by position in this vector, so a machine inserted before the last one moves
  // them to the wrong names.
  std::vector<MachineEntry> machines = {
      machine("pacman", "", good),
      machine("pacmanf", "pacman", preliminary),
      machine("puckmod", "pacman", imperfect),
      machine("mspacmab", "mspacman", good),
      machine("donpachi", "", preliminary),
      machine("ddonpach", "donpachi", good),
      machine("neogeo", "", good),
      machine("namco51", "", unknown),
      machine("nocando", "", good),
      machine("fruitnut", "", preliminary),
      machine("galaga", "", imperfect),
  };
  // Positions 6 to 9 are neogeo, namco51, nocando and fruitnut.
  machines[6].isBios = true;
  machines[7].isDevice = true;
  machines[7].runnable = false;
  machines[7].hasRoms = true;
  machines[8].runnable = false;
  machines[9].isMechanical = true;
  for (const MachineEntry& m : machines) builder.add(m);
  return std::make_shared<const MachineFactsTable>(std::move(builder).build());
}

// The present sets in the list's order (by description, here the names).
GameList presentSets() {
  GameList list;
  // homebrew has no entry in the facts, and MSPACMAB is in capitals to show that names are matched
  // without regard to case. The tests below use the positions: homebrew is 5, MSPACMAB 6, pacman
  // 10, pacmanf 11 and puckmod 12.
  const Names names = {"ddonpach", "donpachi", "fruitnut", "galaga", "homebrew", "MSPACMAB",
                       "namco51",  "neogeo",   "nocando",  "pacman", "pacmanf",  "puckmod"};
  list.gameCount = 0;
  for (const std::string& name : names) {
    // The count is raised before it is used, so the first set goes to entry 1 and entry 0 stays
    // unused.
    GameEntry& entry = list.entries[static_cast<std::size_t>(++list.gameCount)];
    entry.shortName = name;
    entry.description = name;
  }
  return list;
}

// The rows as names, a parent's clone count behind "+" (folded) or "-".
Names shown(const GameList& all, const std::vector<ScopeRow>& rows) {
  Names names;
  for (const ScopeRow& row : rows) {
    std::string name = all.entry(row.entry).shortName;
    // Puts the fold state and the count into the name, so one comparison covers which rows appear,
    // their order and their marks. A row without clones gets no mark, whether or not it is in the
    // unfolded set.
    if (row.clones > 0) name += (row.unfolded ? "-" : "+") + std::to_string(row.clones);
    names.push_back(name);
  }
  return names;
}

struct ScopeCase {
  const char* name;
  ScopeChoice choice;
  Unfolded unfolded;
  Names rows;
};

class MachineScopeTest : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(MachineScopeTest, ShowsTheEntriesOfTheChoice) {
  const ScopeCase& c = GetParam();
  const GameList all = presentSets();
  const MachineScope scope(all, facts());
  EXPECT_EQ(shown(all, scope.rows(c.choice, c.unfolded)), c.rows);
}

// The second value of the choice is WORKING, which leaves out preliminary machines but keeps
// imperfect ones such as galaga. homebrew, without facts, stays in each choice. The count on a
// parent covers only the clones that the choice lets through: pacman has two, but pacmanf is
// preliminary, so WORKING shows "pacman+1". Unfolded clones come right after their parent, which
// moves ddonpach behind donpachi although it is first in the list. MSPACMAB stands as a row of its
// own because its parent is absent.
INSTANTIATE_TEST_SUITE_P(
    Choices, MachineScopeTest,
    ::testing::Values(
        // ALL as MAME can run it: no device, nothing unrunnable.
        ScopeCase{"All",
                  {Scope::all, false},
                  {},
                  {"ddonpach", "donpachi", "fruitnut", "galaga", "homebrew", "MSPACMAB", "neogeo", "pacman",
                   "pacmanf", "puckmod"}},
        ScopeCase{"AllWorking",
                  {Scope::all, true},
                  {},
                  {"ddonpach", "galaga", "homebrew", "MSPACMAB", "neogeo", "pacman", "puckmod"}},
        ScopeCase{"GamesLeaveBiosAndMechanical",
                  {Scope::games, false},
                  {},
                  {"ddonpach", "donpachi", "galaga", "homebrew", "MSPACMAB", "pacman", "pacmanf", "puckmod"}},
        ScopeCase{"ParentsFoldClones",
                  {Scope::parents, false},
                  {},
                  {"donpachi+1", "galaga", "homebrew", "MSPACMAB", "pacman+2"}},
        ScopeCase{
            "ParentsUnfolded",
            {Scope::parents, false},
            {"pacman", "donpachi"},
            {"donpachi-1", "ddonpach", "galaga", "homebrew", "MSPACMAB", "pacman-2", "pacmanf", "puckmod"}},
        // A clone of a parent WORKING leaves out stands in its place.
        ScopeCase{"ParentsWorking",
                  {Scope::parents, true},
                  {},
                  {"ddonpach", "galaga", "homebrew", "MSPACMAB", "pacman+1"}},
        ScopeCase{"UnfoldedWithoutClonesShownIsFolded",
                  {Scope::parents, true},
                  {"galaga"},
                  {"ddonpach", "galaga", "homebrew", "MSPACMAB", "pacman+1"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MachineScopeFacts, ParentsAndClonesAreFoundAmongThePresentSets) {
  const GameList all = presentSets();
  const MachineScope scope(all, facts());
  // The numbers are positions in presentSets(); 0 means that there is no parent among the sets.
  EXPECT_EQ(scope.parentEntry(11), 10) << "pacmanf's parent pacman";
  EXPECT_EQ(scope.parentEntry(6), 0) << "mspacmab's parent is absent";
  EXPECT_EQ(scope.cloneEntries(10), (std::vector<int>{11, 12}));
  EXPECT_FALSE(scope.factsOf(5)) << "MAME does not know homebrew";
  ASSERT_TRUE(scope.factsOf(6)) << "found with letter case ignored";
  EXPECT_EQ(scope.factsOf(6)->name(), "mspacmab");
  // Entry 0 and the number after the last set, 13, both give no facts.
  EXPECT_FALSE(scope.factsOf(0));
  EXPECT_FALSE(scope.factsOf(13));
}

TEST(MachineScopeFacts, ShownListNumbersTheRowsFromOne) {
  const GameList all = presentSets();
  const MachineScope scope(all, facts());
  // Gives seven rows: donpachi with its clone folded, galaga, homebrew, MSPACMAB, pacman, and then
  // its two clones, as pacman is unfolded.
  const std::vector<ScopeRow> rows = scope.rows({Scope::parents, false}, {"pacman"});
  const GameList list = shownList(all, rows);
  // Has to hold before the checks by number below. The row at index 0 becomes entry 1, so pacman
  // at index 4 is entry 5.
  ASSERT_EQ(list.gameCount, static_cast<int>(rows.size()));
  EXPECT_EQ(list.description(1), "donpachi");
  EXPECT_EQ(list.entry(1).clones, 1);
  EXPECT_FALSE(list.entry(1).unfolded);
  EXPECT_EQ(list.description(5), "pacman");
  EXPECT_TRUE(list.entry(5).unfolded);
  // One past the last entry gives an empty description, not a stale one.
  EXPECT_EQ(list.description(list.gameCount + 1), "");
}

// The cycle returns to its start after three steps, and each scope's name must read back as the
// same scope. Text that is no scope name, such as "all" in small letters or empty text, gives no
// value instead of a default scope.
TEST(ScopeNames, CycleAndReadBack) {
  EXPECT_EQ(nextScope(Scope::all), Scope::games);
  EXPECT_EQ(nextScope(Scope::games), Scope::parents);
  EXPECT_EQ(nextScope(Scope::parents), Scope::all);
  for (const Scope scope : {Scope::all, Scope::games, Scope::parents})
    EXPECT_EQ(scopeNamed(scopeName(scope)), scope);
  EXPECT_FALSE(scopeNamed("all"));
  EXPECT_FALSE(scopeNamed(""));
}

}  // namespace
}  // namespace quorvist
