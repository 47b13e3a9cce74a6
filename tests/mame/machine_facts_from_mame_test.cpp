// The facts as an emulator's -listxml delivers them through a pipe: the
// stand-in emulator serving the fixture, and Debian's MAME 0.251 (skipped
// where /usr/games/mame is not installed).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "machine_facts_fixture.h"
#include "mame/machine_facts_reader.h"
#include "outside/child_process.h"
#include "support/scoped_variable.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRealMame = "/usr/games/mame";

// What `executable -listxml` writes, read as it arrives.
std::optional<MachineFactsTable> listXmlOf(const std::string& executable) {
  // Feeds the child's output to the reader as it comes, without holding the document here. What
  // feed returns is not checked, because a reader that has refused input gives no table from
  // finish either.
  ChildProgram program;
  program.executable = executable;
  // The first argument is the program's own name, as in argv, so the option comes second.
  program.arguments = {executable, "-listxml"};
  program.input = {ChildStream::Kind::nullDevice, -1};
  program.output = {ChildStream::Kind::pipe, -1, true};
  program.errors = {ChildStream::Kind::nullDevice, -1};
  MachineFactsReader reader;
  // The callback holds the reader by reference, so the reader has to outlive the run.
  const std::optional<ExitStatus> status =
      runChild(program, {[&reader](std::string_view bytes) { reader.feed(bytes); }, {}, {}, {}});
  // A missing status gives no table. With one, its value is not looked at: finish decides by
  // whether the document was whole.
  if (!status) return std::nullopt;
  return reader.finish();
}

std::size_t countOf(const MachineFactsTable& table, const std::function<bool(const MachineFacts&)>& wanted) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < table.size(); ++i) count += wanted(table.machine(i)) ? 1 : 0;
  return count;
}

TEST(MachineFactsFromMameTest, TheStandInServesItsXmlFile) {
  ScratchDirectory scratch;
  fs::copy_file(QUORVIST_STANDIN_MAME, "mame");
  // Lies beside the copied executable in the scratch directory; the second run below goes without
  // it.
  writeFile("mamelist.xml", fixtureDocument());
  const std::optional<MachineFactsTable> table = listXmlOf((scratch.path() / "mame").string());
  ASSERT_TRUE(table);
  EXPECT_EQ(entriesOf(*table), fixtureMachines());

  fs::remove("mamelist.xml");
  const std::optional<MachineFactsTable> empty = listXmlOf((scratch.path() / "mame").string());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
}

TEST(MachineFactsFromMameTest, DebiansMameTellsItsMachines) {
  if (!fs::exists(kRealMame)) GTEST_SKIP() << kRealMame << " is not installed";
  ScratchDirectory scratch;
  // Keeps whatever MAME reads or writes under HOME in the scratch directory. Declared after
  // scratch, so it is destroyed before the directory is.
  const ScopedVariable home{"HOME", scratch.path().string()};
  const std::optional<MachineFactsTable> table = listXmlOf(kRealMame);
  ASSERT_TRUE(table);
  if (!table->build().starts_with("0.251"))
    GTEST_SKIP() << "the counts are MAME 0.251's, not " << table->build();
  EXPECT_EQ(table->size(), 45294u);
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return m.isDevice(); }), 5848u);
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return m.isBios(); }), 74u);
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return !m.cloneOf().empty(); }), 26051u);
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return m.isMechanical(); }), 15505u);
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return m.status() == DriverStatus::preliminary; }),
            25491u);
  // A subset of the 5848 devices above: 955 have ROMs, which leaves 4893 without.
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return m.isDevice() && m.hasRoms(); }), 955u);
  // Compared with the table's size, so the rule must hold for each machine: a device is not
  // runnable, and anything else is.
  EXPECT_EQ(countOf(*table, [](const MachineFacts& m) { return m.isDevice() == !m.runnable(); }),
            table->size());

  const std::optional<MachineFacts> pacman = table->find("pacman");
  ASSERT_TRUE(pacman);
  EXPECT_EQ(pacman->description(), "Pac-Man (Midway)");
  EXPECT_EQ(pacman->year(), "1980");
  EXPECT_EQ(pacman->manufacturer(), "Namco (Midway license)");
  EXPECT_EQ(pacman->cloneOf(), "puckman");
  EXPECT_EQ(pacman->rotation(), 90);
  EXPECT_EQ(pacman->players(), 2);
  EXPECT_EQ(pacman->status(), DriverStatus::good);
  // Asserted rather than expected, so control(0) is not reached when the count is wrong.
  ASSERT_EQ(pacman->controlCount(), 1u);
  EXPECT_EQ(pacman->control(0), (MachineControl{"joy", "4", 0}));
  EXPECT_TRUE(table->find("namco51")->isDevice());
  EXPECT_TRUE(table->find("neogeo")->isBios());
}

}  // namespace
}  // namespace quorvist::testing
