// Where MAME's many small writes of its full listing cost least, each way
// run through runChild as the program runs MAME, alternating:
//
//   bench_listing_transport [--runs N]
//
// Without /usr/games/mame it says so and measures nothing.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "outside/child_process.h"
#include "outside/descriptor.h"

namespace fs = std::filesystem;
using namespace quorvist;

namespace {

// Times four destinations for the same child's output against one another. One function builds the
// common child description, and each way changes only where the output goes. The main loop calls
// every way once per round and appends its wall time to that way's own samples. Medians are
// compared at the end, with the first entry of the table as the divisor, so that entry has to stay
// the null device.
constexpr const char* kRealMame = "/usr/games/mame";
constexpr int kDefaultRuns = 21;

ChildProgram listing() {
  ChildProgram program;
  program.executable = kRealMame;
  program.arguments = {kRealMame, "-listfull"};
  program.input = {ChildStream::Kind::nullDevice, -1};
  program.errors = {ChildStream::Kind::nullDevice, -1};
  return program;
}

// Bytes through the pipe, counted as the program would see them.
std::size_t throughPipe(bool large) {
  ChildProgram program = listing();
  program.output = {ChildStream::Kind::pipe, -1, large};
  std::size_t bytes = 0;
  runChild(program, {[&bytes](std::string_view got) { bytes += got.size(); }, {}, {}, {}});
  return bytes;
}

// Into a file in the current directory, then read back as a rewrite
// would read it.
std::size_t throughFile() {
  ChildProgram program = listing();
  {
    // The inner scope closes the writing descriptor before the file is opened again for reading.
    // O_TRUNC empties the previous round's listing, so the count covers this run alone.
    const Descriptor file(::open("listing.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    program.output = {ChildStream::Kind::descriptor, file.get()};
    runChild(program, {});
  }
  const Descriptor file(::open("listing.txt", O_RDONLY | O_CLOEXEC));
  std::vector<char> buffer(1 << 16);
  std::size_t bytes = 0;
  // Zero at end of file and a negative result both end the loop.
  for (ssize_t got; (got = ::read(file.get(), buffer.data(), buffer.size())) > 0;) {
    bytes += static_cast<std::size_t>(got);
  }
  return bytes;
}

// Nothing can be counted here, so it returns 0, which the maximum kept in main ignores.
std::size_t intoNothing() {
  ChildProgram program = listing();
  program.output = {ChildStream::Kind::nullDevice, -1};
  runChild(program, {});
  return 0;
}

struct Way {
  const char* name;
  std::function<std::size_t()> run;
  std::vector<double> seconds;
};

// Takes a copy, so sorting leaves the caller's samples in run order. It needs at least one value;
// 21 values give index 10, and an even count gives the upper of the two middle ones.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (!fs::exists(kRealMame)) {
    std::printf("bench_listing_transport: skipped, %s is not installed\n", kRealMame);
    return 0;
  }
  // Text that atoi reads as 0 is raised to 1, so each way has a sample for its median.
  const int runs =
      argc == 3 && std::string(argv[1]) == "--runs" ? std::max(1, std::atoi(argv[2])) : kDefaultRuns;
  std::string pattern = (fs::temp_directory_path() / "bench-listing-transport-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string then names the new directory. Entering it
  // keeps the relative listing.txt there.
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) return 1;

  std::vector<Way> ways = {{"/dev/null (the floor)", intoNothing, {}},
                           {"pipe, read in large chunks", [] { return throughPipe(true); }, {}},
                           {"pipe (default size), read as it arrives", [] { return throughPipe(false); }, {}},
                           {"file in the directory, read back", throughFile, {}}};
  std::size_t listed = 0;
  for (int run = 0; run < runs; ++run) {
    // Going through all ways within a round spreads slow drift of the machine over them alike.
    for (Way& way : ways) {
      const auto start = std::chrono::steady_clock::now();
      listed = std::max(listed, way.run());
      way.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  fs::remove_all(pattern);
  const double floor = median(ways.front().seconds);
  std::printf("MAME:   %s -listfull, %zu bytes\n", kRealMame, listed);
  std::printf("runs:   %d (alternating, medians)\n", runs);
  for (const Way& way : ways) {
    std::printf("%-42s %7.1f ms  %.2f x /dev/null\n", way.name, median(way.seconds) * 1e3,
                median(way.seconds) / floor);
  }
  return 0;
}
