// The program's start with Debian's MAME, from startSequence to the game
// panel's first key poll, run as a process side by side with MAME itself,
// alternating.
//
//   bench_real_mame_start [--runs N] [--cold]
//
// Warm (the default): the listing cache is filled by a first start and
// kept; the reference is one `mame -listfull > /dev/null`. --cold empties
// the cache before each start; the reference is then
// `mame -listfull > /dev/null; mame -? > /dev/null`. Without
// /usr/games/mame it says so and measures nothing.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "measured_start.h"

namespace fs = std::filesystem;
using namespace quorvist::bench;

namespace {

constexpr const char* kRealMame = "/usr/games/mame";
constexpr int kDefaultRuns = 21;

struct Options {
  int runs = kDefaultRuns;
  bool cold = false;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--cold") {
      options.cold = true;
    }
  }
  return options;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A MAME directory whose games are the three machines that need no ROM
// files, with the demo's option and patch files.
fs::path prepareDirectory() {
  std::string pattern = (fs::temp_directory_path() / "bench-real-mame-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  const fs::path directory = pattern;
  writeText(directory / "mame.cfg", "rompath = roms\r\n");
  for (const char* game : {"pong", "breakout", "rebound"}) fs::create_directories(directory / "roms" / game);
  for (const char* file : {"quorvist.opt", "quorvist.pat"}) {
    fs::copy_file(fs::path(QUORVIST_DEMO_DIR) / file, directory / file);
  }
  return directory;
}

// The program's own environment is what its children get: MAME found on
// PATH as the program finds it, and a cache of the benchmark's own.
void setEnvironment(const fs::path& directory) {
  const char* path = std::getenv("PATH");
  setenv("PATH", ("/usr/games:" + std::string(path == nullptr ? "" : path)).c_str(), 1);
  setenv("XDG_CACHE_HOME", (directory / "cache").c_str(), 1);
}

double ourStart(const fs::path& directory) {
  const fs::path report = directory / "measured.txt";
  const ProcessResult ours = runProcess({"/proc/self/exe", kMeasuredStart, directory.string()}, report);
  if (ours.exitStatus != 0) throw std::runtime_error("the measured start failed");
  return ours.seconds;
}

double mameReference(bool cold) {
  double seconds = runProcess({kRealMame, "-listfull"}, "/dev/null").seconds;
  if (cold) seconds += runProcess({kRealMame, "-?"}, "/dev/null").seconds;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kMeasuredStart) return measuredStart(argv[2]);
  if (!fs::exists(kRealMame)) {
    std::printf("bench_real_mame_start: skipped, %s is not installed\n", kRealMame);
    return 0;
  }
  const Options options = parseOptions(argc, argv);
  fs::path directory;
  try {
    directory = prepareDirectory();
    setEnvironment(directory);
    // The first start fills the listing cache and the page cache.
    ourStart(directory);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int run = 0; run < options.runs; ++run) {
      if (options.cold) fs::remove_all(directory / "cache");
      ours.push_back(ourStart(directory));
      theirs.push_back(mameReference(options.cold));
    }
    const double ratio = median(ours) / median(theirs);
    const double goal = options.cold ? 1.1 : 0.3;
    std::printf("MAME:             %s, cache %s\n", kRealMame,
                options.cold ? "emptied before each start" : "kept");
    std::printf("runs:             %d (alternating, medians)\n", options.runs);
    std::printf("ours (process):   %.1f ms to the game panel's first key poll\n", median(ours) * 1e3);
    std::printf(
        "reference:        %.1f ms  (%s)\n", median(theirs) * 1e3,
        options.cold ? "mame -listfull > /dev/null; mame -? > /dev/null" : "mame -listfull > /dev/null");
    std::printf("ratio:            %.2f  (goal <= %.1f: %s)\n", ratio, goal,
                ratio <= goal ? "met" : "missed");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_real_mame_start: %s (directory %s)\n", error.what(), directory.c_str());
    return 1;
  }
  fs::remove_all(directory);
  return 0;
}
