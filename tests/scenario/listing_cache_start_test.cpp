// The first start with MAME's listing kept between runs: a start that finds
// the listing of an unchanged MAME gives what asking MAME gives, and every
// other start asks MAME.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_console.h"
#include "console/text_ops.h"
#include "flow/driver.h"
#include "outside/text_lines.h"
#include "support/program_harness.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::installStandinMame;
using testing::ProgramHarness;
using testing::readFile;
using testing::ScopedVariable;
using testing::ScratchDirectory;
using testing::writeFile;
using testing::writeLines;

using Lines = std::vector<std::string>;

// MAME's own layout, with what the rewrite has to deal with: UTF-8, a
// long name, a line without its closing quote, an empty line.
const Lines kListing = {
    "Name:             Description:",
    "pacman            \"Pac-Man (Midway)\"",
    "dkong             \"Donkey Kong (US set 1)\"",
    "galaga            \"Galaga (Namco rev. B)\"",
    "cafe              \"Caf\xC3\xA9 Noir\"",
    "sfiii3nr1         \"Street Fighter III 3rd Strike (Japan 990512, NO CD)\"",
    "broken            \"no closing quote",
    "",
};
// What MAME lists once it has changed: another game.
const Lines kChangedListing = {"Name:             Description:", "pacman            \"Pac-Man (Midway)\"",
                               "zaxxon            \"Zaxxon (set 1, rev D)\""};

// What one start left: the files the later steps read, and the screen
// after every step up to the game panel's first key poll.
struct StartResult {
  std::string dirlist1;
  std::string dirlist2;
  std::string romshave;
  std::string output;  // the version probe's answer
  std::vector<std::string> screens;

  bool operator==(const StartResult&) const = default;
};

void prepareMameDirectory(const Lines& listing) {
  installStandinMame(listing);
  writeLines("mame.cfg", {"rompath = roms"});
  writeLines("quorvist.opt", {"-nosound", "opt=-", "sfps=0", "ENDOFLINE"});
  writeLines("quorvist.pat", {"ENDOFLINE"});
  for (const char* set : {"roms/pacman.zip", "roms/cafe.zip", "roms/sfiii3nr1.zip", "roms/zaxxon.zip"}) {
    writeFile(set, "");
  }
}

// One first start in the current directory, as a fresh program.
StartResult start(ListingCacheUse use = ListingCacheUse::readAndStore) {
  ProgramHarness harness;
  harness.console.setIdleLimit(0);
  harness.program.mame.setListingCacheUse(use);
  StartResult result;
  try {
    for (Step step = Step::startSequence; step != Step::end; step = runStep(step, harness.program)) {
      if (step != Step::startSequence) result.screens.push_back(harness.program.screen.dump());
    }
    ADD_FAILURE() << "the program ended before its game panel took keys";
  } catch (const ScriptEnded&) {
  }
  result.screens.push_back(harness.program.screen.dump());
  result.dirlist1 = readFile("dirlist1.txt");
  result.dirlist2 = readFile("dirlist2.txt");
  result.romshave = readFile("romshave.txt");
  result.output = readFile("output.txt");
  return result;
}

// The lines of a text in the order the program's sort gives them, by the
// comparison that defines it, each ended by CR LF.
std::string sortedIgnoringCase(std::string_view text) {
  std::vector<std::string_view> lines = splitLines(text);
  std::stable_sort(lines.begin(), lines.end(),
                   [](std::string_view a, std::string_view b) { return compareIgnoringCase(a, b) < 0; });
  return joinLines(lines);
}

// The files of the listing cache's entries.
std::vector<fs::path> cacheEntries(const fs::path& cacheHome) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(cacheHome / "quorvist", error))
    entries.push_back(item.path());
  return entries;
}

class ListingCacheStartTest : public ::testing::Test {
 protected:
  ListingCacheStartTest() { prepareMameDirectory(kListing); }

  // The stand-in lists other games and names another version from now on;
  // its executable is the same.
  static void changeWhatMameLists() {
    writeLines("mamelist.dat", kChangedListing);
    writeLines("mamever.dat", {"MAME v0.999 (changed)"});
  }

  // No MAME but the stand-in in the directory, whatever the caller's PATH.
  ScopedVariable path_{"PATH", "/nonexistent"};
  ScratchDirectory scratch_;
};

TEST_F(ListingCacheStartTest, AHitGivesTheSameFilesAndScreensAsAskingMame) {
  const StartResult asked = start();
  ASSERT_EQ(cacheEntries(scratch_.cacheHome()).size(), 1u);
  ASSERT_NE(asked.dirlist1.find("Caf\x82 Noir"), std::string::npos) << asked.dirlist1;
  ASSERT_NE(asked.screens.back().find("Using:   MAME v0.251"), std::string::npos) << asked.screens.back();
  EXPECT_EQ(asked.dirlist2, sortedIgnoringCase(asked.dirlist1));
  changeWhatMameLists();
  for (const char* file : {"dirlist1.txt", "dirlist2.txt", "romshave.txt", "output.txt"}) fs::remove(file);
  EXPECT_EQ(start(), asked) << "a hit asks MAME nothing, neither its listing nor its usage";
}

struct MameChange {
  const char* name;
  std::function<void()> change;
  bool asksMame;
};

class MameChangeTest : public ListingCacheStartTest, public ::testing::WithParamInterface<MameChange> {};

TEST_P(MameChangeTest, AsksMameWhenItIsAnotherOrChanged) {
  const StartResult before = start();
  changeWhatMameLists();
  GetParam().change();
  const StartResult after = start();
  if (GetParam().asksMame) {
    EXPECT_NE(after.dirlist2.find("Zaxxon"), std::string::npos) << after.dirlist2;
    EXPECT_EQ(after.dirlist2.find("Donkey Kong"), std::string::npos) << after.dirlist2;
  } else {
    EXPECT_EQ(after, before);
  }
}

void touchMame() {
  fs::last_write_time("mame.exe", fs::last_write_time("mame.exe") + std::chrono::seconds(1));
}

// A copy renamed over it: a new file where the old one was.
void replaceMame() {
  fs::copy_file("mame.exe", "mame.new");
  fs::rename("mame.new", "mame.exe");
}

// The same directory's files with another MAME, found on PATH instead.
void anotherMame() {
  fs::create_directories("other");
  fs::rename("mame.exe", "other/mame");
  fs::copy_file("mamelist.dat", "other/mamelist.dat");
  setenv("PATH", fs::absolute("other").c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(ListingCacheStart, MameChangeTest,
                         ::testing::Values(MameChange{"unchanged", [] {}, false},
                                           MameChange{"touched", touchMame, true},
                                           MameChange{"replaced", replaceMame, true},
                                           MameChange{"anotherMame", anotherMame, true},
                                           MameChange{"cacheMadeUnusable",
                                                      [] {
                                                        fs::remove_all(fs::path(getenv("XDG_CACHE_HOME")));
                                                        writeFile(getenv("XDG_CACHE_HOME"), "a file");
                                                      },
                                                      true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct EntryDamage {
  const char* name;
  std::function<void(const fs::path& entry)> damage;
};

class DamagedEntryStartTest : public ListingCacheStartTest,
                              public ::testing::WithParamInterface<EntryDamage> {};

TEST_P(DamagedEntryStartTest, AsksMameAndStoresAWholeEntryAgain) {
  start();
  const auto entries = cacheEntries(scratch_.cacheHome());
  ASSERT_EQ(entries.size(), 1u);
  GetParam().damage(entries.front());
  if (IsSkipped()) return;
  changeWhatMameLists();
  const StartResult asked = start();
  EXPECT_NE(asked.dirlist2.find("Zaxxon"), std::string::npos) << asked.dirlist2;
  writeLines("mamelist.dat", kListing);
  EXPECT_EQ(start(), asked) << "the entry stored again is a hit";
}

INSTANTIATE_TEST_SUITE_P(ListingCacheStart, DamagedEntryStartTest,
                         ::testing::Values(EntryDamage{"truncated",
                                                       [](const fs::path& entry) {
                                                         fs::resize_file(entry, fs::file_size(entry) / 2);
                                                       }},
                                           EntryDamage{"empty",
                                                       [](const fs::path& entry) { writeFile(entry, ""); }},
                                           EntryDamage{"binary",
                                                       [](const fs::path& entry) {
                                                         writeFile(entry, std::string("\0\xFF\x7F"
                                                                                      "ELF\n",
                                                                                      7));
                                                       }},
                                           EntryDamage{"unreadable",
                                                       [](const fs::path& entry) {
                                                         if (::geteuid() == 0)
                                                           GTEST_SKIP()
                                                               << "root reads a file without read permission";
                                                         fs::permissions(entry, fs::perms::none);
                                                       }}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A MAME that lists and then fails (or dies) may have listed only part:
// what it wrote serves this start and is never kept for the next.
TEST_F(ListingCacheStartTest, AListingFromAFailedRunIsNotKept) {
  fs::rename("mame.exe", "standin");
  writeFile("mame.exe", "#!/bin/sh\n\"${0%/*}/standin\" \"$@\"\nexit 3\n");
  fs::permissions("mame.exe", fs::perms::owner_all);
  const StartResult failed = start();
  EXPECT_NE(failed.dirlist2.find("Donkey Kong"), std::string::npos) << failed.dirlist2;
  EXPECT_TRUE(cacheEntries(scratch_.cacheHome()).empty());
}

TEST_F(ListingCacheStartTest, RefreshAsksMameAndKeepsWhatItListed) {
  start();
  changeWhatMameLists();
  const StartResult refreshed = start(ListingCacheUse::storeOnly);
  EXPECT_NE(refreshed.dirlist2.find("Zaxxon"), std::string::npos) << refreshed.dirlist2;
  writeLines("mamelist.dat", kListing);
  EXPECT_EQ(start(), refreshed) << "the refreshed listing is the one kept";
}

// Two programs in two directories run one MAME (each directory's mame.exe
// a link to it) with one cache, storing and reading it at the same time;
// each start must find the whole listing.
TEST_F(ListingCacheStartTest, TwoStartsAtOnceWithOneCacheBothGetTheWholeListing) {
  Lines large = kListing;
  for (int i = 0; i < 20'000; ++i) {
    large.push_back("game" + std::to_string(i) + std::string(18 - 4 - std::to_string(i).size(), ' ') +
                    "\"Game number " + std::to_string(i) + "\"");
  }
  writeLines("mamelist.dat", large);
  const StartResult asked = start(ListingCacheUse::storeOnly);
  fs::rename("mame.exe", "shared-mame");
  for (const char* directory : {"first", "second"}) {
    fs::create_directories(directory);
    for (const char* file : {"mamelist.dat", "mame.cfg", "quorvist.opt", "quorvist.pat"}) {
      fs::copy_file(file, fs::path(directory) / file);
    }
    fs::copy("roms", fs::path(directory) / "roms", fs::copy_options::recursive);
    fs::create_symlink(fs::absolute("shared-mame"), fs::path(directory) / "mame.exe");
  }
  std::vector<pid_t> children;
  for (const char* directory : {"first", "second"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      fs::current_path(directory);
      bool whole = true;
      for (int round = 0; round < 4; ++round) {
        const StartResult got =
            start(round % 2 == 0 ? ListingCacheUse::storeOnly : ListingCacheUse::readAndStore);
        whole = whole && got.dirlist1 == asked.dirlist1 && got.dirlist2 == asked.dirlist2;
      }
      ::_exit(whole ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a start found a listing not whole";
  }
}

}  // namespace
}  // namespace quorvist
