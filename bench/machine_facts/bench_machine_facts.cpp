// What reading MAME's machine facts costs, each way run through runChild
// as the program runs MAME, alternating:
//
//   bench_machine_facts [--runs N]
//
//   read:   -listxml from a pipe through the reader into a table
//   floor:  -listxml > /dev/null
// then the peak resident memory of this process (the first read comes
// before anything else of size), the table's size in memory, and its
// stored bytes: their size and the time to make and to load them.
//
// Without /usr/games/mame it says so and measures nothing.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mame/machine_facts_reader.h"
#include "mame/machine_facts_store.h"
#include "outside/child_process.h"

namespace fs = std::filesystem;
using namespace quorvist;

namespace {

// Measures in two phases that share one table. First each run times a full read and then the bare
// floor, keeping wall times, the reader's CPU time and, from the first run alone, the peak memory.
// The table left by the last run then goes through repeated rounds of being turned into bytes and
// loaded back. The working directory and HOME are moved to a temporary directory before the first
// child starts, and that directory is removed before the results are printed.
constexpr const char* kRealMame = "/usr/games/mame";
constexpr int kDefaultRuns = 5;
// Odd, so the median is a true middle sample: 51 / 2 gives index 25, with 25 samples on either
// side.
constexpr int kLoads = 51;

ChildProgram listXml() {
  ChildProgram program;
  program.executable = kRealMame;
  program.arguments = {kRealMame, "-listxml"};
  program.input = {ChildStream::Kind::nullDevice, -1};
  program.errors = {ChildStream::Kind::nullDevice, -1};
  return program;
}

std::optional<MachineFactsTable> readFacts() {
  ChildProgram program = listXml();
  program.output = {ChildStream::Kind::pipe, -1, true};
  MachineFactsReader reader;
  // The reader is fed each piece as it arrives from the pipe, so the whole XML is never gathered
  // here. It outlives the callback that refers to it, and finish() is asked only once runChild has
  // returned.
  runChild(program, {[&reader](std::string_view bytes) { reader.feed(bytes); }, {}, {}, {}});
  return reader.finish();
}

void intoNothing() {
  ChildProgram program = listXml();
  program.output = {ChildStream::Kind::nullDevice, -1};
  runChild(program, {});
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy and needs at least one value; five runs give index 2.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// User plus system time of this process since it began. RUSAGE_SELF leaves out child processes, so
// MAME's work does not count. The microsecond parts may add up to more than a second: 1 s with
// 600000 and 500000 us gives 2.1 s.
double cpuSecondsOfSelf() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (!fs::exists(kRealMame)) {
    std::printf("bench_machine_facts: skipped, %s is not installed\n", kRealMame);
    return 0;
  }
  // The lower bound of 1 keeps the sample lists from being empty when their medians are taken.
  const int runs =
      argc == 3 && std::string(argv[1]) == "--runs" ? std::max(1, std::atoi(argv[2])) : kDefaultRuns;
  // MAME's own files in a home of the benchmark's, never the caller's.
  std::string pattern = (fs::temp_directory_path() / "bench-machine-facts-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) return 1;
  setenv("HOME", pattern.c_str(), 1);

  std::vector<double> readSeconds;
  std::vector<double> floorSeconds;
  std::vector<double> readerCpu;
  std::optional<MachineFactsTable> table;
  long peakKilobytes = 0;
  for (int run = 0; run < runs; ++run) {
    const double cpuBefore = cpuSecondsOfSelf();
    auto start = std::chrono::steady_clock::now();
    // Each run replaces the table before it, so the later figures describe the last run's table.
    table = readFacts();
    readSeconds.push_back(secondsSince(start));
    // The CPU clock is a running total, so a run's share is the difference between two readings.
    readerCpu.push_back(cpuSecondsOfSelf() - cpuBefore);
    // The peak is a high-water mark that never falls. Taking it after the first read keeps later
    // runs and the store loop out of it.
    if (run == 0) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      peakKilobytes = usage.ru_maxrss;
    }
    start = std::chrono::steady_clock::now();
    intoNothing();
    floorSeconds.push_back(secondsSince(start));
  }
  if (!table) {
    std::printf("bench_machine_facts: MAME's -listxml was not read whole\n");
    fs::remove_all(pattern);
    return 1;
  }

  std::vector<double> storeSeconds;
  std::vector<double> loadSeconds;
  std::string bytes;
  for (int load = 0; load < kLoads; ++load) {
    auto start = std::chrono::steady_clock::now();
    bytes = machineFactsBytes(*table);
    storeSeconds.push_back(secondsSince(start));
    start = std::chrono::steady_clock::now();
    const std::optional<MachineFactsTable> back = machineFactsFromBytes(bytes);
    loadSeconds.push_back(secondsSince(start));
    // Checked after both times are taken, so the comparison is not measured. A load that gives no
    // table, or one with another number of machines, ends the benchmark with a failure.
    if (!back || back->size() != table->size()) return 1;
  }
  fs::remove_all(pattern);

  const double floor = median(floorSeconds);
  // The std::string gives printf a null-terminated text, and it lives until the call is over.
  std::printf("MAME:   %s -listxml, build %s, %zu machines\n", kRealMame, std::string(table->build()).c_str(),
              table->size());
  std::printf("runs:   %d (alternating, medians)\n", runs);
  std::printf("%-40s %8.1f ms\n", "-listxml > /dev/null (the floor)", floor * 1e3);
  std::printf("%-40s %8.1f ms  %.3f x the floor (goal <= 1.15)\n", "-listxml | reader -> table",
              median(readSeconds) * 1e3, median(readSeconds) / floor);
  std::printf("%-40s %8.1f ms of CPU\n", "  the reader's own share", median(readerCpu) * 1e3);
  // Linux reports the peak in kilobytes, so one division gives megabytes: 15360 prints as 15.0.
  std::printf("%-40s %8.1f MB (goal < 16)\n", "peak RSS while reading",
              static_cast<double>(peakKilobytes) / 1024);
  const MachineFactsTable::Storage& storage = table->storage();
  // Capacities are counted rather than sizes, since reserved but unused room is held in memory
  // too. Element counts are scaled by element size, while the pool's capacity enters as bytes.
  const std::size_t held = storage.pool.capacity() +
                           storage.machines.capacity() * sizeof(MachineFactsTable::PackedMachine) +
                           storage.controls.capacity() * sizeof(MachineFactsTable::PackedControl) +
                           storage.byName.capacity() * sizeof(std::uint32_t);
  std::printf("%-40s %8.2f MB\n", "the table in memory", static_cast<double>(held) / (1024 * 1024));
  std::printf("%-40s %8.2f MB\n", "stored bytes", static_cast<double>(bytes.size()) / (1024 * 1024));
  std::printf("%-40s %8.2f ms\n", "make the bytes", median(storeSeconds) * 1e3);
  std::printf("%-40s %8.2f ms\n", "load the bytes (checked whole)", median(loadSeconds) * 1e3);
  return 0;
}
