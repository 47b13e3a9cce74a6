/*
 * Checks the log of played games at three levels: the text of one line, the file on disk, and the
 * summaries built from it. `run()` and `at()` build the records, which `playLogLine` and
 * `parsePlayLogLine` turn into text and back. The file tests pass the same scratch directory to
 * `PlayHistory::record`, which adds a line, and to `PlayHistory::read`, which rebuilds the
 * summaries from the lines it accepts. `record` returns false when the line could not be logged,
 * yet the history in memory counts the run, so several tests check the file and the summaries
 * separately. The last test fills a history through `add` alone and checks its orderings.
 */
#include "mame/play_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "console/case_name.h"
#include "read_only_directory.h"
#include "support/scratch_directory.h"

namespace quorvist {
namespace {

namespace fs = std::filesystem;
namespace chrono = std::chrono;

// The result is in UTC, matching the Z in the log's lines. The date is not validated here, so
// callers must pass a real one.
constexpr chrono::sys_seconds at(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  return chrono::sys_days{chrono::year(year) / chrono::month(month) / chrono::day(day)} +
         chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
}

// Tests that do not care about the date pass `{}` as the start, which is the epoch,
// 1970-01-01T00:00:00Z.
PlayRecord run(std::string name, chrono::sys_seconds start, std::int64_t seconds, int code = 0,
               int signal = 0) {
  return PlayRecord{.shortName = std::move(name),
                    .start = start,
                    .secondsPlayed = seconds,
                    .status = ExitStatus{.code = code, .signal = signal}};
}

struct LineCase {
  const char* name;
  PlayRecord record;
  std::string line;
};

class PlayLogLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PlayLogLineTest, IsWrittenAndReadBack) {
  const LineCase& c = GetParam();
  // Writing and reading are checked against the same fixed text, so an error made alike in both
  // directions cannot cancel itself out.
  EXPECT_EQ(playLogLine(c.record), c.line);
  const std::optional<PlayRecord> read = parsePlayLogLine(c.line);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->shortName, c.record.shortName);
  EXPECT_EQ(read->start, c.record.start);
  EXPECT_EQ(read->secondsPlayed, c.record.secondsPlayed);
  EXPECT_EQ(read->status.code, c.record.status.code);
  EXPECT_EQ(read->status.signal, c.record.status.signal);
}

// The cases sit on the limits of the format: 0 seconds, status 255 and a name of 16 characters. A
// run ended by a signal writes "signal9" in place of its exit code.
INSTANTIATE_TEST_SUITE_P(
    Runs, PlayLogLineTest,
    ::testing::Values(LineCase{"ExitCode", run("pong", at(2026, 12, 25, 6, 40, 0), 125),
                               "pong 2026-12-25T06:40:00Z 125 0"},
                      LineCase{"FailedRun", run("sf2_ce", at(1999, 1, 2, 23, 59, 59), 0, 255),
                               "sf2_ce 1999-01-02T23:59:59Z 0 255"},
                      LineCase{"EndedBySignal", run("galaga88", at(2027, 2, 28, 0, 0, 1), 7, 0, 9),
                               "galaga88 2027-02-28T00:00:01Z 7 signal9"},
                      LineCase{"LongName", run("abcdefghijklmnop", at(2026, 1, 1, 0, 0, 0), 86400),
                               "abcdefghijklmnop 2026-01-01T00:00:00Z 86400 0"}),
    testing::CaseName());

struct DamagedCase {
  const char* name;
  std::string line;
};

class PlayLogDamagedLineTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PlayLogDamagedLineTest, IsNoRecord) { EXPECT_FALSE(parsePlayLogLine(GetParam().line).has_value()); }

// These lines lie just past what the reader accepts: 17 characters in a name, status 256, signal 0
// and signal 65. The binary case gives its length because the literal would otherwise end at its
// NUL byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayLogDamagedLineTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NameOnly", "pong"},
                      DamagedCase{"NoStatus", "pong 2026-12-25T06:40:00Z 125"},
                      DamagedCase{"FieldTooMany", "pong 2026-12-25T06:40:00Z 125 0 0"},
                      DamagedCase{"TrailingBlank", "pong 2026-12-25T06:40:00Z 125 0 "},
                      DamagedCase{"TwoBlanks", "pong  2026-12-25T06:40:00Z 125 0"},
                      DamagedCase{"PathAsName", "../x 2026-12-25T06:40:00Z 125 0"},
                      DamagedCase{"NameTooLong", "abcdefghijklmnopq 2026-12-25T06:40:00Z 1 0"},
                      DamagedCase{"NoSuchDay", "pong 2026-02-30T06:40:00Z 125 0"},
                      DamagedCase{"NoSuchHour", "pong 2026-12-25T24:00:00Z 125 0"},
                      DamagedCase{"LocalTime", "pong 2026-12-25T06:40:00 125 0"},
                      DamagedCase{"NegativeSeconds", "pong 2026-12-25T06:40:00Z -5 0"},
                      DamagedCase{"SignedSeconds", "pong 2026-12-25T06:40:00Z +5 0"},
                      DamagedCase{"StatusTooLarge", "pong 2026-12-25T06:40:00Z 5 256"},
                      DamagedCase{"SignalZero", "pong 2026-12-25T06:40:00Z 5 signal0"},
                      DamagedCase{"SignalTooLarge", "pong 2026-12-25T06:40:00Z 5 signal65"},
                      DamagedCase{"BinaryJunk", std::string("pong\0\xff\x01 2026", 10)}),
    testing::CaseName());

class PlayLogFileTest : public ::testing::Test {
 protected:
  // The tests write here directly, while `read` and `record` are given only the directory and add
  // the name themselves.
  fs::path log() const { return scratch.path() / kPlayLogName; }
  testing::ScratchDirectory scratch;
};

TEST_F(PlayLogFileTest, KeepsEveryWholeLineOfADamagedLog) {
  // Good lines stand before and after the damage, so a reader that gave up at the first bad or
  // overlong line would lose the second pong run and galaga. The second pong line ends in CR LF
  // and must count all the same.
  testing::writeFile(log(), "pong 2026-12-25T06:40:00Z 100 0\n" + std::string(1024 * 1024, 'x') + "\n" +
                                std::string("\0\xff\xfe junk\x1b[2J\n", 12) + "Some other program's line\n" +
                                "pong 2026-12-25T07:00:00Z 20 1\r\n" + "galaga 2026-12-25T08:00:00Z 5 0\n" +
                                "sf2 2026-12-25T09:00");

  PlayHistory history = PlayHistory::read(scratch.path());

  // The log has "pong" in small letters, so the lookup has to ignore case.
  const PlaySummary* pong = history.summaryOf("PONG");
  ASSERT_NE(pong, nullptr);
  EXPECT_EQ(pong->runs, 2);
  // 100 seconds from the first line and 20 from the one with CR LF; that run's exit status of 1
  // does not keep it from counting.
  EXPECT_EQ(pong->totalSeconds, 120);
  EXPECT_EQ(pong->lastPlayed, at(2026, 12, 25, 7, 0, 0));
  ASSERT_NE(history.summaryOf("galaga"), nullptr);
  EXPECT_EQ(history.summaryOf("sf2"), nullptr) << "the torn last line";
  EXPECT_EQ(history.recent().size(), 2u);
}

TEST_F(PlayLogFileTest, ARunAfterATornLineIsWhole) {
  testing::writeFile(log(), "pong 2026-12-25T06:40:00Z 100 0\nsf2 2026-12-");
  // This history has not read the log, so `record` has to find the torn end in the file itself.
  PlayHistory history;

  // The torn line is first closed with a newline; otherwise the new run would join it as "sf2
  // 2026-12-galaga ..." and be lost too. The name given as "Galaga" is written in small letters.
  EXPECT_TRUE(history.record(scratch.path(), run("Galaga", at(2026, 12, 25, 8, 0, 0), 5)));

  EXPECT_EQ(testing::readFile(log()),
            "pong 2026-12-25T06:40:00Z 100 0\nsf2 2026-12-\ngalaga 2026-12-25T08:00:00Z 5 0\n");
  const PlayHistory reread = PlayHistory::read(scratch.path());
  EXPECT_EQ(reread.summaryOf("pong")->runs, 1);
  EXPECT_EQ(reread.summaryOf("galaga")->runs, 1);
  EXPECT_EQ(reread.summaryOf("sf2"), nullptr);
}

// Each thread has a history of its own and shares only the file, so this tests appending to the
// log, not the use of one history from several threads.
TEST_F(PlayLogFileTest, RunsLoggedAtOnceStayWholeLines) {
  constexpr int kWriters = 4;
  constexpr int kRuns = 300;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([this, w] {
      PlayHistory history;
      // The loop index is the run's length, so the total per game is 0 + 1 + ... + 299 = 44850,
      // and a missing or garbled line shows in the count or the sum.
      for (int i = 0; i < kRuns; ++i) history.record(scratch.path(), run("game" + std::to_string(w), {}, i));
    });
  }
  // All writers must be done before the log is read, and before the scratch directory they use
  // goes away.
  for (auto& writer : writers) writer.join();

  const PlayHistory history = PlayHistory::read(scratch.path());
  for (int w = 0; w < kWriters; ++w) {
    const PlaySummary* summary = history.summaryOf("game" + std::to_string(w));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->runs, kRuns);
    EXPECT_EQ(summary->totalSeconds, kRuns * (kRuns - 1) / 2);
  }
}

TEST_F(PlayLogFileTest, IsMadeWritableByItsOwnerOnly) {
  PlayHistory history;
  ASSERT_TRUE(history.record(scratch.path(), run("pong", {}, 1)));
  struct stat status {};
  ASSERT_EQ(::stat(log().c_str(), &status), 0);
  // Reads the mode as it stands on disk, after the umask has been applied. The log must pass this
  // itself, since a file that others may write is refused.
  EXPECT_EQ(status.st_mode & (S_IWGRP | S_IWOTH), 0u);
}

// Whatever stands at the log's name in place of a file of its own is never
// written through, and the run, not logged, still counts for the session.
struct PlantedCase {
  const char* name;
  // A plain function pointer is enough because the planting lambdas capture nothing.
  void (*plant)(const fs::path& log, const fs::path& outside);
};

class PlayLogPlantedTest : public PlayLogFileTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlayLogPlantedTest, IsNeverWrittenThrough) {
  const fs::path outside = scratch.path() / "outside.txt";
  // The line is a valid one, so a history that did read this file would show it as a pong run.
  testing::writeFile(outside, "pong 2026-12-25T06:40:00Z 100 0\n");
  GetParam().plant(log(), outside);
  PlayHistory history = PlayHistory::read(scratch.path());

  EXPECT_FALSE(history.record(scratch.path(), run("galaga", {}, 5)));

  EXPECT_EQ(testing::readFile(outside), "pong 2026-12-25T06:40:00Z 100 0\n");
  EXPECT_EQ(history.summaryOf("pong"), nullptr) << "a file not the program's own is not read";
  EXPECT_EQ(history.summaryOf("galaga")->runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Plants, PlayLogPlantedTest,
                         ::testing::Values(PlantedCase{"SymbolicLink",
                                                       [](const fs::path& log, const fs::path& outside) {
                                                         // The target comes first and the link second.
                                                         fs::create_symlink(outside, log);
                                                       }},
                                           PlantedCase{"WorldWritableFile",
                                                       [](const fs::path& log, const fs::path& outside) {
                                                         fs::copy_file(outside, log);
                                                         // Adds one bit and keeps the rest; the copy is
                                                         // otherwise a regular file with a valid line, so its
                                                         // mode is the only reason to refuse it.
                                                         fs::permissions(log, fs::perms::others_write,
                                                                         fs::perm_options::add);
                                                       }}),
                         testing::CaseName());

TEST_F(PlayLogFileTest, AnotherUsersLogIsNeitherReadNorWritten) {
  // Root may write to any user's file here, so the refusal below has to come from a check of the
  // owner and not from the system's permissions.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kNobody = 65534;
  testing::writeFile(log(), "pong 2026-12-25T06:40:00Z 100 0\n");
  ASSERT_EQ(::chown(log().c_str(), kNobody, kNobody), 0);
  PlayHistory history = PlayHistory::read(scratch.path());

  EXPECT_FALSE(history.record(scratch.path(), run("galaga", {}, 5)));

  EXPECT_EQ(testing::readFile(log()), "pong 2026-12-25T06:40:00Z 100 0\n");
  EXPECT_EQ(history.summaryOf("pong"), nullptr);
}

// Opening the link for writing with creation allowed would make the file it points to, so the test
// looks for that file afterwards.
TEST_F(PlayLogFileTest, ADanglingLinkMakesNoFile) {
  fs::create_symlink(scratch.path() / "nowhere.txt", log());
  PlayHistory history;
  EXPECT_FALSE(history.record(scratch.path(), run("pong", {}, 5)));
  EXPECT_FALSE(fs::exists(scratch.path() / "nowhere.txt"));
  // `is_symlink` looks at the link itself, which shows that it was not replaced by a new log
  // either.
  EXPECT_TRUE(fs::is_symlink(log()));
}

// Both names share one inode, so a line added to the log would also appear in outside.txt. Unlike
// a symbolic link, the log here is a regular file of the user's own, and its runs are still read.
TEST_F(PlayLogFileTest, AHardLinkIsNeitherWrittenNorLeftOut) {
  const fs::path outside = scratch.path() / "outside.txt";
  testing::writeFile(outside, "pong 2026-12-25T06:40:00Z 100 0\n");
  fs::create_hard_link(outside, log());
  PlayHistory history = PlayHistory::read(scratch.path());

  EXPECT_FALSE(history.record(scratch.path(), run("galaga", {}, 5)));

  EXPECT_EQ(testing::readFile(outside), "pong 2026-12-25T06:40:00Z 100 0\n");
  EXPECT_EQ(history.summaryOf("pong")->runs, 1) << "reading a hard link harms nothing";
}

// A plain open of a FIFO waits for the other end, which nobody opens here, so a blocking `read` or
// `record` would hang the test rather than fail it.
TEST_F(PlayLogFileTest, AFifoAtItsNameNeverBlocks) {
  ASSERT_EQ(::mkfifo(log().c_str(), 0600), 0);
  PlayHistory history = PlayHistory::read(scratch.path());
  EXPECT_FALSE(history.record(scratch.path(), run("pong", {}, 5)));
  EXPECT_EQ(history.summaryOf("pong")->runs, 1);
}

TEST_F(PlayLogFileTest, AReadOnlyDirectoryIsReadAndNotLoggedTo) {
  testing::ReadOnlyDirectory directory(scratch.path());
  // The log has to be put in place before `seal()`, after which the directory takes no more files.
  directory.put(kPlayLogName, "pong 2026-12-25T06:40:00Z 100 0\n");
  const std::string problem = directory.seal();
  if (!problem.empty()) GTEST_SKIP() << problem;
  PlayHistory history = PlayHistory::read(directory.path());

  EXPECT_FALSE(history.record(directory.path(), run("pong", {}, 5)));
  EXPECT_FALSE(history.record(directory.path() / "missing", run("pong", {}, 5)));

  // One run read from the log and two that could not be logged, the second of them for a directory
  // that does not exist.
  EXPECT_EQ(history.summaryOf("pong")->runs, 3);
  EXPECT_EQ(testing::readFile(directory.path() / kPlayLogName), "pong 2026-12-25T06:40:00Z 100 0\n");
}

// The runs are added out of date order, so the expected orders cannot come from the order of
// adding.
TEST(PlayHistoryOrder, RecentAndMostPlayed) {
  PlayHistory history;
  history.add(run("pong", at(2026, 12, 20, 10, 0, 0), 60));
  history.add(run("galaga", at(2026, 12, 24, 10, 0, 0), 10));
  history.add(run("pong", at(2026, 12, 21, 10, 0, 0), 60));
  history.add(run("sf2", at(2026, 12, 22, 10, 0, 0), 200));
  // Older than the sf2 run added just before it, so the last time played has to be the latest
  // start and not the latest addition.
  history.add(run("sf2", at(2026, 12, 19, 10, 0, 0), 200));
  history.add(run("dkong", at(2026, 12, 24, 10, 0, 0), 10));
  history.add(run("mspacman", at(2026, 12, 23, 10, 0, 0), 10));

  auto names = [](const std::vector<const PlaySummary*>& order) {
    std::vector<std::string> shortNames;
    for (const PlaySummary* summary : order) shortNames.push_back(summary->shortName);
    return shortNames;
  };
  // dkong and galaga share their start time, so the name decides, although galaga was added first.
  // pong comes last because its latest run, on the 21st, is older than sf2's on the 22nd.
  EXPECT_EQ(names(history.recent()),
            (std::vector<std::string>{"dkong", "galaga", "mspacman", "sf2", "pong"}));
  // Two runs each: sf2 played longer; one run each, 10 s: the later first,
  // then name order.
  EXPECT_EQ(names(history.mostPlayed()),
            (std::vector<std::string>{"sf2", "pong", "dkong", "galaga", "mspacman"}));
  const PlaySummary* sf2 = history.summaryOf("SF2");
  EXPECT_EQ(sf2->runs, 2);
  EXPECT_EQ(sf2->totalSeconds, 400);
  EXPECT_EQ(sf2->lastPlayed, at(2026, 12, 22, 10, 0, 0));
}

}  // namespace
}  // namespace quorvist
