// MAME's machine facts across starts: a start without them reads them in
// the background once the game panel takes keys, a start with them cached
// loads them with the listing, a game run ends the reading, and the DOS
// MAME is never asked.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/headless_console.h"
#include "console/keys.h"
#include "flow/driver.h"
#include "program/bottom_row.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::installStandinMame;
using testing::ProgramHarness;
using testing::readFile;
using testing::ScopedVariable;
using testing::ScratchDirectory;
using testing::writeFile;
using testing::writeLines;

constexpr const char* kProgress = "Reading MAME's machine facts: ";

void prepareMameDirectory() {
  installStandinMame({"Name:     Description:", "namco51   \"Namco 51xx\"", "pacman    \"Pac-Man (Midway)\"",
                      "puckman   \"PuckMan (Japan set 1)\""});
  writeFile("mamelist.xml", readFile(std::string(QUORVIST_SOURCE_DIR) + "/tests/fixtures/machine_facts.xml"));
  writeLines("mame.cfg", {"rompath = roms"});
  writeLines("quorvist.opt", {"-nosound", "opt=-", "sfps=0", "ENDOFLINE"});
  writeLines("quorvist.pat", {"ENDOFLINE"});
  for (const char* set : {"roms/pacman.zip", "roms/namco51.zip"}) writeFile(set, "");
}

// A MAME that answers everything as the stand-in does but -listxml, where
// it writes its pid to listxml.pid and hangs.
void hangOnListXml() {
  fs::rename("mame.exe", "standin.exe");
  writeFile("mame.exe",
            "#!/bin/sh\n"
            "case \"$1\" in -listxml) echo $$ > listxml.pid; exec /bin/sleep 30;; esac\n"
            "exec ./standin.exe \"$@\"\n");
  fs::permissions("mame.exe", fs::perms::owner_all);
}

// A program started to its game panel's first key poll.
std::unique_ptr<ProgramHarness> startToThePanel(ListingCacheUse cacheUse = ListingCacheUse::readAndStore) {
  auto harness = std::make_unique<ProgramHarness>();
  harness->program.mame.setListingCacheUse(cacheUse);
  harness->console.setIdleLimit(0);
  try {
    for (Step step = Step::startSequence; step != Step::end; step = runStep(step, harness->program)) {
    }
    ADD_FAILURE() << "the program ended before its game panel took keys";
  } catch (const ScriptEnded&) {
  }
  return harness;
}

// The game panel taking keys: `polls` idle passes, then the keys.
void takeKeys(ProgramHarness& harness, int polls, const std::vector<std::string>& keys = {}) {
  harness.console.pushIdlePolls(polls);
  harness.console.pushKeys(keys);
  try {
    for (Step step = Step::drawGameList; step != Step::end; step = runStep(step, harness.program)) {
    }
  } catch (const ScriptEnded&) {
  }
}

// Idle passes until the facts are known or 10 s have passed.
void idleUntilFacts(ProgramHarness& harness) {
  for (const auto giveUp = std::chrono::steady_clock::now() + 10s;
       !harness.program.machineFacts && std::chrono::steady_clock::now() < giveUp;) {
    takeKeys(harness, 1);
    std::this_thread::sleep_for(2ms);
  }
}

std::vector<fs::path> factsEntries(const fs::path& cacheHome) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(cacheHome / "quorvist", error))
    if (item.path().filename().string().starts_with("facts-")) found.push_back(item.path());
  return found;
}

bool processGone(const std::string& pidFile) {
  const pid_t pid = std::stoi(readFile(pidFile));
  for (int i = 0; i < 100; ++i) {
    if (::kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

class MachineFactsStartTest : public ::testing::Test {
 protected:
  MachineFactsStartTest() { prepareMameDirectory(); }
  ScopedVariable path_{"PATH", "/nonexistent"};
  ScratchDirectory scratch_;
};

TEST_F(MachineFactsStartTest, ReadInTheBackgroundThenLoadedWithTheListing) {
  {
    const auto first = startToThePanel();
    EXPECT_EQ(first->program.machineFacts, nullptr) << "a start never waits for the facts";
    idleUntilFacts(*first);
    ASSERT_NE(first->program.machineFacts, nullptr);
    EXPECT_TRUE(first->program.machineFacts->find("namco51")->isDevice());
    EXPECT_EQ(factsEntries(scratch_.cacheHome()).size(), 1u);
    takeKeys(*first, 1);
    EXPECT_EQ(first->program.screen.rowText(kBottomRow), std::string(80, ' ')) << "the progress has gone";
  }
  const auto second = startToThePanel();
  ASSERT_NE(second->program.machineFacts, nullptr);
  EXPECT_EQ(second->program.machineFacts->size(), 7u);
  takeKeys(*second, 20);
  EXPECT_FALSE(second->program.factsReading.running()) << "no child for facts already known";
  // No progress: the facts apply at once and row 24 tells the selected game's.
  EXPECT_EQ(second->program.screen.rowText(kBottomRow).substr(0, 4), "1980");
}

// --refresh asks MAME anew: the cached facts are not loaded, and what the
// reading finds replaces them.
TEST_F(MachineFactsStartTest, ARefreshReadsThemAgain) {
  idleUntilFacts(*startToThePanel());
  const auto harness = startToThePanel(ListingCacheUse::storeOnly);
  EXPECT_EQ(harness->program.machineFacts, nullptr);
  const std::vector<fs::path> stored = factsEntries(scratch_.cacheHome());
  ASSERT_EQ(stored.size(), 1u);
  const auto storedAt = fs::last_write_time(stored[0]);
  std::this_thread::sleep_for(10ms);
  idleUntilFacts(*harness);
  EXPECT_NE(harness->program.machineFacts, nullptr);
  EXPECT_NE(fs::last_write_time(stored[0]), storedAt) << "the facts read anew replace the entry";
}

TEST_F(MachineFactsStartTest, AGameRunEndsTheReadingAndNothingIsStored) {
  hangOnListXml();
  const auto harness = startToThePanel();
  takeKeys(*harness, 5);
  ASSERT_TRUE(harness->program.factsReading.running());
  EXPECT_TRUE(harness->program.screen.rowText(kBottomRow).starts_with(kProgress));
  for (int i = 0; i < 200 && readFile("listxml.pid").empty(); ++i) std::this_thread::sleep_for(10ms);
  takeKeys(*harness, 0, {std::string(1, keys::kEnter), "x"});
  EXPECT_TRUE(processGone("listxml.pid"));
  EXPECT_TRUE(factsEntries(scratch_.cacheHome()).empty());
  EXPECT_EQ(harness->program.machineFacts, nullptr);
  EXPECT_NE(readFile("standin-runs.log").find("run\tNAMCO51"), std::string::npos) << "the game ran";
}

// The DOS MAME is never asked: no child, and row 24 stays blank.
TEST_F(MachineFactsStartTest, AMameOlderThan0200IsNeverAsked) {
  writeLines("mamever.dat", {"M.A.M.E. v0.37 BETA 5 (Jul 22 2000)"});
  hangOnListXml();
  const auto harness = startToThePanel();
  takeKeys(*harness, 50);
  EXPECT_FALSE(harness->program.factsReading.running());
  EXPECT_EQ(harness->program.machineFacts, nullptr);
  EXPECT_FALSE(fs::exists("listxml.pid"));
  EXPECT_EQ(harness->program.screen.rowText(kBottomRow), std::string(80, ' '));
}

// Facts kept for an executable that, asked anew, says it is the DOS MAME
// are never taken: nothing of them appears.
TEST_F(MachineFactsStartTest, FactsKeptForAMameNowOlderThan0200AreNotTaken) {
  idleUntilFacts(*startToThePanel());
  ASSERT_EQ(factsEntries(scratch_.cacheHome()).size(), 1u);
  writeLines("mamever.dat", {"M.A.M.E. v0.37 BETA 5 (Jul 22 2000)"});
  startToThePanel(ListingCacheUse::storeOnly);
  const auto harness = startToThePanel();
  takeKeys(*harness, 5);
  EXPECT_EQ(harness->program.machineFacts, nullptr);
  EXPECT_FALSE(harness->program.factsReading.running());
  EXPECT_EQ(harness->program.screen.rowText(kBottomRow), std::string(80, ' '));
}

}  // namespace
}  // namespace quorvist
