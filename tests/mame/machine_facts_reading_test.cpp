// MAME's -listxml read in the background: a whole, sound document from a
// MAME that ended well is stored and handed out once; a MAME that fails,
// hangs, prints garbage or is ended early leaves no facts and no entry.
#include "mame/machine_facts_reading.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "machine_facts_fixture.h"
#include "mame/machine_facts_cache.h"
#include "support/scoped_variable.h"

namespace quorvist::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Reading {
  std::shared_ptr<const MachineFactsTable> table;
  int passesWithTable = 0;
  bool stillRunning = false;
};

// Passes until the reading is over (or 10 s), as the panel's idle loop does.
Reading passToTheEnd(MachineFactsReading& reading, std::chrono::seconds most = 10s) {
  Reading result;
  const auto giveUp = std::chrono::steady_clock::now() + most;
  while (reading.running() && std::chrono::steady_clock::now() < giveUp) {
    if (auto table = reading.pass()) {
      result.table = std::move(table);
      ++result.passesWithTable;
    }
    std::this_thread::sleep_for(1ms);
  }
  for (int i = 0; i < 3; ++i) result.passesWithTable += reading.pass() ? 1 : 0;
  result.stillRunning = reading.running();
  return result;
}

// A MAME in the scratch directory: a shell script that answers -listxml
// with `answer`.
fs::path scriptedMame(const std::string& answer) {
  writeFile("mame", "#!/bin/sh\n" + answer + "\n");
  fs::permissions("mame", fs::perms::owner_all);
  return fs::absolute("mame");
}

bool processGone(const std::string& pidFile) {
  const pid_t pid = std::stoi(readFile(pidFile));
  for (int i = 0; i < 100; ++i) {
    if (::kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

TEST(MachineFactsReadingTest, TheStandInsFactsArriveOnceAndAreStored) {
  ScratchDirectory scratch;
  fs::copy_file(QUORVIST_STANDIN_MAME, "mame");
  writeFile("mamelist.xml", fixtureDocument());
  const ExecutableIdentity identity = *executableIdentity(fs::absolute("mame"));
  MachineFactsReading reading;
  ASSERT_TRUE(reading.start(fs::absolute("mame"), identity));
  const Reading read = passToTheEnd(reading);
  ASSERT_NE(read.table, nullptr);
  EXPECT_EQ(read.passesWithTable, 1);
  EXPECT_FALSE(read.stillRunning);
  EXPECT_EQ(entriesOf(*read.table), fixtureMachines());
  const auto stored = cachedMachineFacts(identity);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(entriesOf(*stored), fixtureMachines());
}

// The reading goes on beside the caller: MAME's whole document is read
// and stored while nobody passes, and the next pass hands the table out.
TEST(MachineFactsReadingTest, GoesOnWhileTheCallerDoesNotPass) {
  ScratchDirectory scratch;
  fs::copy_file(QUORVIST_STANDIN_MAME, "mame");
  writeFile("mamelist.xml", fixtureDocument());
  const ExecutableIdentity identity = *executableIdentity(fs::absolute("mame"));
  MachineFactsReading reading;
  ASSERT_TRUE(reading.start(fs::absolute("mame"), identity, fixtureMachines().size()));
  std::shared_ptr<const MachineFactsTable> stored;
  for (int i = 0; i < 1000 && !stored; ++i) {
    std::this_thread::sleep_for(10ms);
    stored = cachedMachineFacts(identity);
  }
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(entriesOf(*stored), fixtureMachines());
  EXPECT_TRUE(reading.running());
  std::shared_ptr<const MachineFactsTable> table;
  for (int i = 0; i < 1000 && !table; ++i) {
    table = reading.pass();
    if (!table) std::this_thread::sleep_for(10ms);
  }
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(entriesOf(*table), fixtureMachines());
  EXPECT_FALSE(reading.running());
  EXPECT_EQ(reading.pass(), nullptr);
}

struct FailureCase {
  const char* name;
  const char* answer;  // the script's body, run where fixture.xml lies
};

class MachineFactsReadingFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(MachineFactsReadingFailure, LeavesNoFactsAndNoEntry) {
  ScratchDirectory scratch;
  writeFile("fixture.xml", fixtureDocument());
  const fs::path mame = scriptedMame(GetParam().answer);
  const ExecutableIdentity identity = *executableIdentity(mame);
  MachineFactsReading reading(300ms);
  ASSERT_TRUE(reading.start(mame, identity));
  const auto started = std::chrono::steady_clock::now();
  const Reading read = passToTheEnd(reading);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_EQ(read.table, nullptr);
  EXPECT_EQ(read.passesWithTable, 0);
  EXPECT_FALSE(read.stillRunning);
  EXPECT_EQ(cachedMachineFacts(identity), nullptr);
  if (fs::exists("pid.txt")) {
    EXPECT_TRUE(processGone("pid.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    MachineFactsReading, MachineFactsReadingFailure,
    ::testing::Values(
        FailureCase{"aWholeDocumentFromAFailedRun", "/bin/cat fixture.xml; exit 1"},
        FailureCase{"endedBySignal", "/bin/cat fixture.xml; kill -9 $$"},
        FailureCase{"cutShort", "/usr/bin/head -c 900 fixture.xml"},
        FailureCase{"garbage", "/usr/bin/head -c 2000000 /dev/urandom"},
        FailureCase{"notMamesDocument", "echo '<html><body>usage</body></html>'"},
        FailureCase{"noMachines", "echo '<?xml version=\"1.0\"?><mame build=\"0.251\"></mame>'"},
        FailureCase{"hangingSilently",
                    "echo $$ > pid.txt; trap '' TERM; /usr/bin/head -c 500 fixture.xml; exec /bin/sleep 30"},
        FailureCase{"nothingAtAll", "exit 0"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Ended while MAME is still writing: its child is gone and nothing is
// stored, not even the part that was read.
TEST(MachineFactsReadingTest, EndedEarlyStoresNothing) {
  ScratchDirectory scratch;
  writeFile("fixture.xml", fixtureDocument());
  const fs::path mame =
      scriptedMame("echo $$ > pid.txt; /usr/bin/head -c 1500 fixture.xml; exec /bin/sleep 30");
  const ExecutableIdentity identity = *executableIdentity(mame);
  MachineFactsReading reading;
  ASSERT_TRUE(reading.start(mame, identity));
  // Passes go on while MAME has written part of its document.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(reading.pass(), nullptr);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(reading.running());
  reading.stop();
  EXPECT_FALSE(reading.running());
  EXPECT_EQ(reading.pass(), nullptr);
  EXPECT_TRUE(processGone("pid.txt"));
  EXPECT_EQ(cachedMachineFacts(identity), nullptr);
}

// Debian's MAME read the way the panel reads it, passes that never wait
// with pauses between them, then loaded as the next start loads it.
TEST(MachineFactsReadingTest, DebiansMameReadInPassesAndLoadedAgain) {
  constexpr const char* kRealMame = "/usr/games/mame";
  if (!fs::exists(kRealMame)) GTEST_SKIP() << kRealMame << " is not installed";
  ScratchDirectory scratch;
  const ScopedVariable home{"HOME", scratch.path().string()};
  const ExecutableIdentity identity = *executableIdentity(kRealMame);
  MachineFactsReading reading;
  ASSERT_TRUE(reading.start(kRealMame, identity));
  const Reading read = passToTheEnd(reading, 300s);
  ASSERT_NE(read.table, nullptr);
  if (!read.table->build().starts_with("0.251"))
    GTEST_SKIP() << "the counts are MAME 0.251's, not " << read.table->build();
  const auto loaded = cachedMachineFacts(identity);
  ASSERT_NE(loaded, nullptr);
  for (const auto& table : {read.table, loaded}) {
    EXPECT_EQ(table->size(), 45294u);
    std::size_t devices = 0;
    for (std::size_t i = 0; i < table->size(); ++i) devices += table->machine(i).isDevice() ? 1 : 0;
    EXPECT_EQ(devices, 5848u);
  }
  EXPECT_EQ(loaded->find("pacman")->cloneOf(), "puckman");
}

}  // namespace
}  // namespace quorvist::testing
