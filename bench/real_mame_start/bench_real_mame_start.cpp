// The program's start with Debian's MAME, the program itself run in a
// pseudo-terminal of 80x25 from its start to its game panel on the screen
// taking keys, side by side with MAME itself, alternating.
//
//   bench_real_mame_start [--runs N] [--cold] [--program FILE]
//
// --program measures another build's program (this build's by default).
//
// Warm (the default): the listing cache is filled by a first start and
// kept; the reference is one `mame -listfull > /dev/null`. --cold empties
// the cache before each start; the reference is then
// `mame -listfull > /dev/null; mame -? > /dev/null`. Without
// /usr/games/mame it says so and measures nothing.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"

namespace fs = std::filesystem;
using namespace quorvist::bench;

namespace {

constexpr const char* kRealMame = "/usr/games/mame";
constexpr int kDefaultRuns = 21;

struct Options {
  int runs = kDefaultRuns;
  bool cold = false;
  std::string program = QUORVIST_BINARY;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--cold") {
      options.cold = true;
    } else if (argument == "--program" && i + 1 < argc) {
      options.program = fs::absolute(argv[++i]).string();
    }
  }
  return options;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each run's ratio of ours to the reference run beside it.
std::vector<double> pairedRatios(const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / theirs[i]);
  std::sort(ratios.begin(), ratios.end());
  return ratios;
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

// What the game panel shows once it is drawn, just before it polls for
// its first key (the panel's title without its frame, which another
// colour may interrupt).
constexpr std::string_view kPanelTakingKeys = "GAME SELECTION";
constexpr std::chrono::seconds kStartTimeout{30};

// The program started in the directory in a terminal of its own, until its
// game panel is on that terminal; then it is ended (not measured).
double ourStart(const std::string& program, const fs::path& directory) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int terminal = -1;
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) throw std::runtime_error("cannot open a pseudo-terminal");
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  bool shown = false;
  while (!shown && std::chrono::steady_clock::now() - started < kStartTimeout) {
    pollfd watched{terminal, POLLIN, 0};
    if (poll(&watched, 1, 1000) < 0) break;
    if (watched.revents == 0) continue;
    char buffer[1 << 16];
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(got));
    shown = seen.find(kPanelTakingKeys) != std::string::npos;
    // What cannot hold the mark's start any more is let go.
    if (!shown && seen.size() > kPanelTakingKeys.size()) seen.erase(0, seen.size() - kPanelTakingKeys.size());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  kill(child, SIGTERM);
  // The program's last screen has to go somewhere while it ends.
  for (pollfd watched{terminal, POLLIN, 0}; poll(&watched, 1, 1000) > 0;) {
    char buffer[4096];
    if (read(terminal, buffer, sizeof buffer) <= 0) break;
  }
  waitpid(child, nullptr, 0);
  close(terminal);
  if (!shown) throw std::runtime_error("the game panel did not come up");
  return seconds;
}

double mameReference(bool cold) {
  double seconds = runProcess({kRealMame, "-listfull"}, "/dev/null").seconds;
  if (cold) seconds += runProcess({kRealMame, "-?"}, "/dev/null").seconds;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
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
    ourStart(options.program, directory);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int run = 0; run < options.runs; ++run) {
      if (options.cold) fs::remove_all(directory / "cache");
      ours.push_back(ourStart(options.program, directory));
      theirs.push_back(mameReference(options.cold));
    }
    const double ratio = median(ours) / median(theirs);
    const double goal = options.cold ? 1.0 : 0.1;
    const std::vector<double> ratios = pairedRatios(ours, theirs);
    std::printf("MAME:             %s, cache %s\n", kRealMame,
                options.cold ? "emptied before each start" : "kept");
    std::printf("runs:             %d (alternating, medians)\n", options.runs);
    std::printf("ours (pty 80x25): %.1f ms to the game panel taking keys\n", median(ours) * 1e3);
    std::printf(
        "reference:        %.1f ms  (%s)\n", median(theirs) * 1e3,
        options.cold ? "mame -listfull > /dev/null; mame -? > /dev/null" : "mame -listfull > /dev/null");
    std::printf("ratio:            %.2f  (goal <= %.1f: %s)\n", ratio, goal,
                ratio <= goal ? "met" : "missed");
    std::printf("paired ratios:    min %.2f, median %.2f, max %.2f\n", ratios.front(), median(ratios),
                ratios.back());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_real_mame_start: %s (directory %s)\n", error.what(), directory.c_str());
    return 1;
  }
  fs::remove_all(directory);
  return 0;
}
