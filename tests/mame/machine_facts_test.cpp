// The table of machine facts: built from entries, found by short name, and
// made from stored parts only when those hold together.
#include "mame/machine_facts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "machine_facts_fixture.h"

namespace quorvist::testing {
namespace {

using Table = MachineFactsTable;

// Fields other than the two given keep their defaults, so a test sets just what it is about.
MachineEntry named(std::string name, std::string description = "") {
  MachineEntry entry;
  entry.name = std::move(name);
  entry.description = std::move(description);
  return entry;
}

// A repeated name and a refused one look different to the caller: `add` returns true for the
// repeat although it is dropped, and false for a name outside the alphabet. Three machines remain,
// pacman at 0, galaga at 1 and mspacman at 2, in the order they were added.
TEST(MachineFactsTableTest, KeepsTheFirstOfANameAndRefusesNamesOutsideMamesAlphabet) {
  Table::Builder builder;
  EXPECT_TRUE(builder.add(named("pacman", "first")));
  EXPECT_TRUE(builder.add(named("galaga")));
  EXPECT_TRUE(builder.add(named("pacman", "second")));
  // Capitals are refused here although `find` takes them: stored names are lower case, and only
  // the lookup ignores letter case.
  for (const char* name : {"", "Pac-Man", "PACMAN", "../pacman", "pac man", "pac*"}) {
    EXPECT_FALSE(builder.add(named(name))) << name;
  }
  MachineEntry clone = named("mspacman");
  // A bad parent name costs only that field: the machine is still added, `cloneOf` reads back
  // empty and the sound `romOf` is kept.
  clone.cloneOf = "../puckman";
  clone.romOf = "puckman";
  EXPECT_TRUE(builder.add(clone));
  const Table table = std::move(builder).build();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.machine(0).description(), "first");
  EXPECT_EQ(table.machine(1).name(), "galaga");
  EXPECT_EQ(table.find("mspacman")->cloneOf(), "");
  EXPECT_EQ(table.find("mspacman")->romOf(), "puckman");
}

TEST(MachineFactsTableTest, FindsAShortNameInAnyLetterCaseAndNothingElse) {
  Table::Builder builder;
  // pac, pacman and pacmanf are prefixes of one another, so a search that compared only the
  // shorter length would return the wrong one. 1943 and a_b bring a digit and an underscore into
  // the sort order.
  for (const char* name : {"pacman", "pacmanf", "pac", "1943", "a_b"}) builder.add(named(name));
  const Table table = std::move(builder).build();
  for (const char* name : {"pacman", "PACMAN", "PacMan", "pac", "1943", "A_B"}) {
    ASSERT_TRUE(table.find(name)) << name;
    // The index of a found machine must lead back to the same machine through `machine()`, whose
    // numbering is the order of adding and not that of the names.
    EXPECT_EQ(table.machine(table.find(name)->index()).name(), table.find(name)->name());
  }
  EXPECT_EQ(table.find("PACMANF")->name(), "pacmanf");
  // Has to outlive the loop, whose list holds only a pointer to its characters.
  const std::string tooLong(80, 'a');
  for (const char* name : {"", "pa", "pacma", "pacmanff", "*", "pac*", tooLong.c_str()}) {
    EXPECT_FALSE(table.find(name)) << name;
  }
  EXPECT_FALSE(Table().find("pacman"));
  EXPECT_EQ(Table().size(), 0u);
}

// Many machines sharing a few thousand texts: more than the table of
// shared texts holds at first, so it grows while they are added.
std::vector<MachineEntry> sharingMachines() {
  std::vector<MachineEntry> machines;
  for (int i = 0; i < 3000; ++i) {
    MachineEntry entry = named("m" + std::to_string(i), "Machine " + std::to_string(i));
    entry.manufacturer = "Maker " + std::to_string(i % 1000);
    entry.year = i % 2 == 0 ? "1980" : "198?";
    entry.sourceFile = "drv" + std::to_string(i % 700) + ".cpp";
    // Machines come in groups of three whose first is the parent: 4 / 3 * 3 and 5 / 3 * 3 are both
    // 3, so m4 and m5 name m3, while m3 has no parent. With 1000 parents, 1000 makers, 700 source
    // files, 2 years, "joy" and 8 ways, that makes 2711 distinct shared texts.
    if (i % 3 != 0) entry.cloneOf = entry.romOf = "m" + std::to_string(i / 3 * 3);
    entry.controls.push_back({"joy", std::to_string(i % 8), static_cast<std::uint16_t>(i % 4)});
    machines.push_back(std::move(entry));
  }
  return machines;
}

// The pool's size when every shared text is kept once: the empty text,
// each name and description, and each distinct shared text.
std::size_t poolSizeOf(const std::vector<MachineEntry>& machines) {
  // The one byte is the NUL of the empty text.
  std::size_t size = 1;
  std::set<std::string> shared;
  for (const MachineEntry& machine : machines) {
    // Names and descriptions are counted for each machine and never go into the set. The text "m0"
    // therefore counts twice, 3 bytes with its NUL as a machine's name and 3 more as the parent
    // that m1 and m2 share.
    size += machine.name.size() + 1 + machine.description.size() + 1;
    for (const std::string* text :
         {&machine.manufacturer, &machine.year, &machine.sourceFile, &machine.cloneOf, &machine.romOf,
          &machine.controls[0].type, &machine.controls[0].ways}) {
      // Empty fields all use the empty text counted at the start, so they add nothing.
      if (!text->empty()) shared.insert(*text);
    }
  }
  for (const std::string& text : shared) size += text.size() + 1;
  return size;
}

// Room made for none, fewer, exactly as many or far more machines than
// come: the same table, its shared texts kept once.
TEST(MachineFactsTableTest, KeepsSharedTextOnceWhateverRoomWasMade) {
  const std::vector<MachineEntry> machines = sharingMachines();
  // -1 stands for no call of `reserve` at all, which is a different case from reserving 0.
  for (const long room : {-1L, 0L, 10L, 3000L, 100000L}) {
    Table::Builder builder;
    if (room >= 0) builder.reserve(static_cast<std::size_t>(room));
    for (const MachineEntry& machine : machines) ASSERT_TRUE(builder.add(machine));
    const Table table = std::move(builder).build();
    EXPECT_EQ(entriesOf(table), machines) << room;
    EXPECT_EQ(table.storage().pool.size(), poolSizeOf(machines)) << room;
    EXPECT_EQ(table.find("m2999")->manufacturer(), "Maker 999") << room;
  }
}

// One way to spoil a sound storage: `breakIt` changes it in place, and `name` becomes the last
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenStorage {
  const char* name;
  std::function<void(Table::Storage&)> breakIt;
};

// Serves both plain and parameterised tests; the TEST_F ones must not call GetParam(), as they
// have no parameter. `soundStorage` reads the fixture document anew and returns by value, so each
// test may damage its own copy.
class MachineFactsStorageTest : public ::testing::TestWithParam<BrokenStorage> {
 protected:
  static Table::Storage soundStorage() { return readInPieces(fixtureDocument(), 1 << 16)->storage(); }
};

TEST_F(MachineFactsStorageTest, SoundPartsMakeTheTable) {
  const std::optional<Table> table = Table::fromStorage(soundStorage());
  ASSERT_TRUE(table);
  EXPECT_EQ(entriesOf(*table), fixtureMachines());
}

// A name of MAME's longest length is one; a letter more is not.
TEST_F(MachineFactsStorageTest, NamesUpToTheLongestLength) {
  for (const std::size_t length : {kLongestMachineName, kLongestMachineName + 1}) {
    Table::Storage storage = soundStorage();
    // The new name's offset is the pool's size before the text is appended, so this line must come
    // before the next. The machine last in name order is the one renamed, because a run of z's
    // still sorts last there and only the length is left to decide.
    storage.machines[storage.byName.back()].name = static_cast<std::uint32_t>(storage.pool.size());
    storage.pool += std::string(length, 'z') + '\0';
    EXPECT_EQ(Table::fromStorage(std::move(storage)).has_value(), length <= kLongestMachineName) << length;
  }
}

TEST_P(MachineFactsStorageTest, PartsThatDoNotHoldTogetherMakeNone) {
  Table::Storage storage = soundStorage();
  GetParam().breakIt(storage);
  EXPECT_FALSE(Table::fromStorage(std::move(storage)));
}

// Each case breaks one rule and leaves the rest as sound as it can, so that a dropped check shows
// up under its own name. The empty name goes to the machine first in name order, where it still
// sorts first, and the name outside the alphabet borrows the offset of a description, which is a
// valid text.
INSTANTIATE_TEST_SUITE_P(
    Parts, MachineFactsStorageTest,
    ::testing::Values(
        BrokenStorage{"anEmptyPool", [](Table::Storage& s) { s.pool.clear(); }},
        BrokenStorage{"aPoolNotEndedByNul", [](Table::Storage& s) { s.pool.back() = 'x'; }},
        BrokenStorage{"aTextBeyondThePool",
                      [](Table::Storage& s) {
                        // The pool's size is the first offset past its end, the smallest one that
                        // must be refused.
                        s.machines[1].manufacturer = static_cast<std::uint32_t>(s.pool.size());
                      }},
        BrokenStorage{"aControlTextBeyondThePool",
                      [](Table::Storage& s) { s.controls[0].ways = 0xFFFFFFFF; }},
        BrokenStorage{"controlsBeyondTheControls",
                      [](Table::Storage& s) {
                        // Counting all the controls runs past the end only if machine 4's first
                        // control is not number 0, so the fixture document needs an earlier
                        // machine with controls.
                        s.machines[4].controlCount = static_cast<std::uint8_t>(s.controls.size());
                      }},
        BrokenStorage{"aFirstControlFarBeyond",
                      [](Table::Storage& s) { s.machines[0].firstControl = 0xFFFFFFFF; }},
        BrokenStorage{"anUnknownFlag", [](Table::Storage& s) { s.machines[0].flags |= 64; }},
        BrokenStorage{"anUnknownDriverStatus", [](Table::Storage& s) { s.machines[0].status = 4; }},
        BrokenStorage{"anUnknownEmulation", [](Table::Storage& s) { s.machines[0].emulation = 9; }},
        BrokenStorage{"anUnknownSaveState", [](Table::Storage& s) { s.machines[0].saveState = 3; }},
        BrokenStorage{"anUnknownRotation", [](Table::Storage& s) { s.machines[0].rotation = 5; }},
        BrokenStorage{"namesOutOfOrder", [](Table::Storage& s) { std::swap(s.byName[0], s.byName[1]); }},
        BrokenStorage{"aNameTwice", [](Table::Storage& s) { s.byName[1] = s.byName[0]; }},
        BrokenStorage{"anIndexBeyondTheMachines", [](Table::Storage& s) { s.byName.back() = 0xFFFFFFFF; }},
        BrokenStorage{"anOrderOfOtherLength", [](Table::Storage& s) { s.byName.pop_back(); }},
        BrokenStorage{
            "aNameOutsideMamesAlphabet",
            [](Table::Storage& s) { s.machines[s.byName.back()].name = s.machines[0].description; }},
        BrokenStorage{"anEmptyName", [](Table::Storage& s) { s.machines[s.byName[0]].name = 0; }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quorvist::testing
