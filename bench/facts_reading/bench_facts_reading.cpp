// MAME's machine facts with Debian's MAME, each figure a ratio measured in
// one alternating run:
//
//   bench_facts_reading [--runs N]
//
// - first facts: a start of the program to its facts stored (the listing
//   cached, the facts not), against `mame -listxml > /dev/null`; goal 1.15;
// - the program's peak resident set while it reads (from the game panel's
//   first key poll to the facts stored); goal < 16 MB;
// - a start to the game panel with the facts cached against the same start
//   without them; goal 1.1;
// - the processor time of the game panel idle with the facts known, no
//   child running, against the wall time; goal < 1 %.
// The measured program runs on the headless console, each idle pass 15 ms
// apart as the terminal's key poll waits. Without /usr/games/mame it says
// so and measures nothing.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "console/headless_console.h"
#include "console/memory_reuse.h"
#include "flow/driver.h"
#include "measured_start.h"
#include "program/program.h"

namespace fs = std::filesystem;
using namespace quorvist;
using namespace quorvist::bench;

namespace {

constexpr const char* kRealMame = "/usr/games/mame";
constexpr const char* kMeasuredFacts = "--measured-facts";
constexpr const char* kMeasuredIdle = "--measured-idle";
constexpr int kDefaultRuns = 5;
constexpr std::chrono::milliseconds kKeyWait{15};
constexpr std::chrono::seconds kIdleSpan{3};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double processorSeconds() {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(self.ru_utime) + seconds(self.ru_stime);
}

// The start to the game panel's first key poll; false when it was not reached.
bool startToThePanel(Program& program) {
  try {
    for (Step step = Step::startSequence; step != Step::end; step = runStep(step, program)) {
    }
    return false;
  } catch (const ScriptEnded&) {
    return true;
  }
}

// One idle pass of the game panel, as long as the terminal's key poll waits.
void idlePass(HeadlessConsole& console, Program& program) {
  console.pushIdlePolls(1);
  try {
    for (Step step = Step::drawGameList; step != Step::end; step = runStep(step, program)) {
    }
  } catch (const ScriptEnded&) {
  }
  std::this_thread::sleep_for(kKeyWait);
}

// The measured child: the start, then idle passes until the facts are
// known. Prints "seconds peakKb machines", the peak that of the reading.
int measuredFacts(const char* directory) {
  if (chdir(directory) != 0) return 2;
  // As main.cpp does.
  keepFreedMemoryForReuse();
  HeadlessConsole console;
  console.setIdleLimit(0);
  Program program(console);
  const auto start = std::chrono::steady_clock::now();
  if (!startToThePanel(program)) return 3;
  // The peak from here on: what the start itself needed is measured by
  // the start's own benchmarks.
  std::ofstream("/proc/self/clear_refs") << "5";
  while (!program.machineFacts) {
    idlePass(console, program);
    if (!program.factsReading.running() && !program.machineFacts) return 4;
  }
  const double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.6f %ld %zu\n", span, ownPeakRssKb(), program.machineFacts->size());
  return 0;
}

// The measured child: the start with the facts cached, then the panel idle.
// Prints "processorSeconds wallSeconds".
int measuredIdle(const char* directory) {
  if (chdir(directory) != 0) return 2;
  keepFreedMemoryForReuse();
  HeadlessConsole console;
  console.setIdleLimit(0);
  Program program(console);
  if (!startToThePanel(program) || !program.machineFacts) return 3;
  const double before = processorSeconds();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < kIdleSpan) idlePass(console, program);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.6f %.6f\n", processorSeconds() - before, wall);
  return program.factsReading.running() ? 5 : 0;
}

std::vector<double> numbersOf(const fs::path& report) {
  std::ifstream in(report);
  std::vector<double> numbers;
  for (double value; in >> value;) numbers.push_back(value);
  return numbers;
}

std::vector<double> measured(const char* mode, const fs::path& directory) {
  const fs::path report = directory / "measured.txt";
  if (runProcess({"/proc/self/exe", mode, directory.string()}, report).exitStatus != 0)
    throw std::runtime_error(std::string("the measured run failed: ") + mode);
  return numbersOf(report);
}

fs::path prepareDirectory() {
  std::string pattern = (fs::temp_directory_path() / "bench-facts-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  const fs::path directory = pattern;
  std::ofstream(directory / "mame.cfg", std::ios::binary) << "rompath = roms\r\n";
  for (const char* game : {"pong", "breakout", "rebound"}) fs::create_directories(directory / "roms" / game);
  for (const char* file : {"quorvist.opt", "quorvist.pat"}) {
    fs::copy_file(fs::path(QUORVIST_DEMO_DIR) / file, directory / file);
  }
  const char* path = std::getenv("PATH");
  setenv("PATH", ("/usr/games:" + std::string(path == nullptr ? "" : path)).c_str(), 1);
  setenv("XDG_CACHE_HOME", (directory / "cache").c_str(), 1);
  setenv("HOME", directory.c_str(), 1);
  return directory;
}

// The facts' entries moved aside (or back).
void moveFacts(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& item : fs::directory_iterator(from))
    if (item.path().filename().string().starts_with("facts-"))
      fs::rename(item.path(), to / item.path().filename());
}

void report(const char* what, double ratio, double goal, bool below) {
  std::printf("%-34s %.3f  (goal %s %.2f: %s)\n", what, ratio, below ? "<" : "<=", goal,
              (below ? ratio < goal : ratio <= goal) ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kMeasuredStart) return measuredStart(argv[2]);
  if (argc == 3 && std::string(argv[1]) == kMeasuredFacts) return measuredFacts(argv[2]);
  if (argc == 3 && std::string(argv[1]) == kMeasuredIdle) return measuredIdle(argv[2]);
  if (!fs::exists(kRealMame)) {
    std::printf("bench_facts_reading: skipped, %s is not installed\n", kRealMame);
    return 0;
  }
  int runs = kDefaultRuns;
  if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::max(1, std::atoi(argv[2]));
  fs::path directory;
  try {
    directory = prepareDirectory();
    const fs::path cache = directory / "cache" / "quorvist";
    const fs::path aside = directory / "aside";
    // The first start fills the listing cache, the page cache and the facts.
    measured(kMeasuredFacts, directory);
    std::vector<double> first, listXml, peak, withFacts, withoutFacts, idleShare;
    long machines = 0;
    for (int run = 0; run < runs; ++run) {
      moveFacts(cache, aside);
      fs::remove_all(aside);
      const std::vector<double> facts = measured(kMeasuredFacts, directory);
      first.push_back(facts.at(0));
      peak.push_back(facts.at(1));
      machines = static_cast<long>(facts.at(2));
      listXml.push_back(runProcess({kRealMame, "-listxml"}, "/dev/null").seconds);
    }
    for (int run = 0; run < 3 * runs; ++run) {
      withFacts.push_back(measured(kMeasuredStart, directory).at(0));
      moveFacts(cache, aside);
      withoutFacts.push_back(measured(kMeasuredStart, directory).at(0));
      moveFacts(aside, cache);
    }
    for (int run = 0; run < 3; ++run) {
      const std::vector<double> idle = measured(kMeasuredIdle, directory);
      idleShare.push_back(idle.at(0) / idle.at(1));
    }
    std::printf("MAME:                              %s, %ld machines\n", kRealMame, machines);
    std::printf("runs:                              %d, %d, 3 (alternating, medians)\n", runs, 3 * runs);
    std::printf("first facts:                       %.2f s  (mame -listxml > /dev/null: %.2f s)\n",
                median(first), median(listXml));
    report("first facts ratio:", median(first) / median(listXml), 1.15, false);
    std::printf("peak RSS while reading:            %.1f MB (max %.1f)\n", median(peak) / 1024,
                *std::max_element(peak.begin(), peak.end()) / 1024);
    report("peak RSS (MB):", *std::max_element(peak.begin(), peak.end()) / 1024, 16, true);
    std::printf("start, facts cached / not:         %.1f ms / %.1f ms\n", median(withFacts) * 1e3,
                median(withoutFacts) * 1e3);
    report("cached start ratio:", median(withFacts) / median(withoutFacts), 1.1, false);
    report("idle CPU in the panel (%):", median(idleShare) * 100, 1, true);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_facts_reading: %s (directory %s)\n", error.what(), directory.c_str());
    return 1;
  }
  fs::remove_all(directory);
  return 0;
}
