#include "outside/directory_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "outside/directory_prefetch.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::setModified;
using testing::writeFile;

using Names = std::vector<std::string>;

constexpr std::int64_t kSecond = 1'000'000'000;

Names namesOf(const std::vector<ReadEntry>& entries) {
  Names names;
  for (const ReadEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// A reading of "roms", made once `before` has run; `after` then changes
// what it changes. A test's directory has only just been made, so its
// change time is as recent as the reading: `standing` moves the reading's
// beginning on, as if the directory had stood that long when it was read.
struct StillCurrentCase {
  const char* name;
  std::function<void()> before;
  std::function<void()> after;
  std::int64_t standing;
  bool current;
};

// A reading of a directory last changed a day ago: a change made after the
// reading then shows in the modification time whatever the granularity of
// the file system's clock.
void longAgo() { setModified("roms", -86400); }

class StillCurrentTest : public ::testing::TestWithParam<StillCurrentCase> {};

TEST_P(StillCurrentTest, AReadingStandsInOnlyForTheSameSettledDirectory) {
  const StillCurrentCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile("roms/pacman.zip", "");
  fs::create_directory("roms/galaga");
  if (c.before) c.before();
  std::optional<StampedReading> reading = readStampedDirectory("roms", DirectoryPrefetch::kMostEntries);
  ASSERT_TRUE(reading);
  EXPECT_EQ(namesOf(reading->entries), namesOf(readDirectory("roms")));
  if (c.after) c.after();
  reading->stamp.began += c.standing;
  EXPECT_EQ(stillCurrent("roms", *reading), c.current);
}

INSTANTIATE_TEST_SUITE_P(
    DirectoryReading, StillCurrentTest,
    ::testing::Values(
        StillCurrentCase{"Unchanged", nullptr, nullptr, 3 * kSecond, true},
        StillCurrentCase{"UnchangedWithAnOldModificationTime", longAgo, nullptr, 3 * kSecond, true},
        StillCurrentCase{"AnEntryAdded", longAgo, [] { writeFile("roms/dkong.zip", ""); }, 3 * kSecond,
                         false},
        StillCurrentCase{"AnEntryRemoved", longAgo, [] { fs::remove("roms/pacman.zip"); }, 3 * kSecond,
                         false},
        StillCurrentCase{"AnEntryRenamed", longAgo, [] { fs::rename("roms/galaga", "roms/galagao"); },
                         3 * kSecond, false},
        // The same entries and modification time in another directory.
        StillCurrentCase{"ReplacedByAnotherDirectory", longAgo,
                         [] {
                           fs::rename("roms", "old");
                           writeFile("roms/pacman.zip", "");
                           fs::create_directory("roms/galaga");
                           longAgo();
                         },
                         3 * kSecond, false},
        StillCurrentCase{"Gone", nullptr, [] { fs::remove_all("roms"); }, 3 * kSecond, false},
        // Changed in the last two seconds before the reading: a change in
        // the same clock tick could hide behind the times.
        StillCurrentCase{"ChangedAsTheReadingBegan", nullptr, nullptr, 0, false},
        StillCurrentCase{"ChangedWithinTheMargin", nullptr, nullptr, kRacyMarginNanoseconds / 2, false},
        StillCurrentCase{"ModifiedWithinTheMargin", [] { setModified("roms", 2); }, nullptr, 3 * kSecond,
                         false},
        // A link's target can change while its directory stays as it was.
        StillCurrentCase{"ALinkAmongTheEntries",
                         [] { fs::create_directory_symlink("galaga", "roms/linked"); }, nullptr, 3 * kSecond,
                         false}),
    [](const auto& test) { return std::string(test.param.name); });

// DirectoryReadings takes an early reading that is still current and
// reads afresh otherwise; an early reading is used once at most.
TEST(DirectoryReading, AnEarlyReadingIsTakenOnlyWhileItIsCurrent) {
  ScratchDirectory scratch;
  writeFile("roms/pacman.zip", "");
  writeFile("more/galaga.zip", "");
  writeFile("other/dkong.zip", "");
  EarlyReadings early;
  for (const char* directory : {"roms", "more"}) {
    StampedReading reading = *readStampedDirectory(directory, DirectoryPrefetch::kMostEntries);
    reading.stamp.began += 3 * kSecond;
    // An entry only the early reading has shows where it was taken.
    reading.entries.push_back({"PLANTED", "planted", false});
    early.emplace(directory, std::move(reading));
  }
  writeFile("more/zaxxon.zip", "");

  DirectoryReadings readings(&early);
  EXPECT_EQ(namesOf(readings.of("roms")), (Names{"pacman.zip", "planted"}));
  EXPECT_EQ(namesOf(readings.of("more")), (Names{"galaga.zip", "zaxxon.zip"}));
  EXPECT_EQ(namesOf(readings.of("other")), Names{"dkong.zip"});
  EXPECT_TRUE(early.empty());
  EXPECT_EQ(namesOf(readings.of("roms")), (Names{"pacman.zip", "planted"}));
}

std::size_t threadCount() {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

TEST(DirectoryPrefetch, HandsOverTheReadingsOfTheDirectoriesThatCouldBeRead) {
  ScratchDirectory scratch;
  writeFile("roms/pacman.zip", "");
  writeFile("more/dkong.zip", "");
  writeFile("afile", "");
  const std::size_t threadsBefore = threadCount();
  DirectoryPrefetch prefetch([] { return std::vector<fs::path>{"roms", "missing", "afile", "more"}; });
  EarlyReadings readings = prefetch.readings();
  EXPECT_EQ(threadCount(), threadsBefore);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(namesOf(readings.at("roms").entries), Names{"pacman.zip"});
  EXPECT_EQ(namesOf(readings.at("more").entries), Names{"dkong.zip"});
  EXPECT_TRUE(prefetch.readings().empty());
}

TEST(DirectoryReading, AStampedReadingHoldsAtMostTheEntriesAskedFor) {
  ScratchDirectory scratch;
  writeFile("roms/pacman.zip", "");
  writeFile("roms/galaga.zip", "");
  writeFile("roms/.hidden", "");
  EXPECT_FALSE(readStampedDirectory("roms", 1));
  const std::optional<StampedReading> reading = readStampedDirectory("roms", 2);
  ASSERT_TRUE(reading);
  EXPECT_EQ(namesOf(reading->entries), (Names{"galaga.zip", "pacman.zip"}));
}

TEST(DirectoryPrefetch, ItsThreadEndsWithItWhenNothingIsAskedOfIt) {
  ScratchDirectory scratch;
  writeFile("roms/pacman.zip", "");
  const std::size_t threadsBefore = threadCount();
  {
    const DirectoryPrefetch prefetch([] { return std::vector<fs::path>{"roms"}; });
  }
  EXPECT_EQ(threadCount(), threadsBefore);
}

}  // namespace
}  // namespace quorvist
