// The built-in sort ("sort < dirlist1.txt > dirlist2.txt" through the
// interpreter, files read and written) against GNU sort -f with LC_ALL=C
// run as a process on the same file, alternating, several repetitions.
//
//   bench_sort [--runs N] [--generated] [--games N]
//
// The listing is Debian MAME's -listfull as the interpreter rewrites it
// (/usr/games/mame or mame on PATH); with --generated, or without MAME, a
// generated listing of the same shape and size (or of N games, which
// implies --generated). The peak RSS printed is this process's, whose
// largest piece of work is the sort.

#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "outside/command_interpreter.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace quorvist;

namespace {

constexpr int kGeneratedGames = 26500;
constexpr int kDefaultRuns = 15;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// MAME's listing through the interpreter, as the program gets it; false
// when no MAME answered.
bool listRealMachines(CommandInterpreter& interpreter) {
  const char* path = getenv("PATH");
  setenv("PATH", ("/usr/games:" + std::string(path == nullptr ? "" : path)).c_str(), 1);
  interpreter.run(Command{.program = "mame",
                          .arguments = {"-listfull"},
                          .input = {},
                          .output = "dirlist1.txt",
                          .pagedByMore = false});
  std::error_code error;
  return fs::file_size("dirlist1.txt", error) > 1000;
}

// A listing of the same shape: short names of letters and digits (some
// with '_'), padded to 10, descriptions of a few words in quotes.
void generateListing(int games) {
  std::mt19937 random(2026);
  const std::string nameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::vector<std::string> words = {"Pac-Man", "Galaga", "(US set 1)", "Street", "Fighter", "II",
                                          "(Japan)", "Turbo",  "[TTL]",      "Donkey", "Kong",    "(rev 4)"};
  std::ofstream out("dirlist1.txt", std::ios::binary);
  out << "Name:     Description:\r\n";
  for (int i = 0; i < games; ++i) {
    std::string name;
    const int length = 3 + static_cast<int>(random() % 6);
    for (int k = 0; k < length; ++k) name += nameCharacters[random() % nameCharacters.size()];
    if (random() % 50 == 0) name[name.size() / 2] = '_';
    std::string description;
    for (int k = 0, n = 1 + static_cast<int>(random() % 5); k < n; ++k) {
      description += (k ? " " : "") + words[random() % words.size()];
    }
    out << name << std::string(10 - name.size(), ' ') << '"' << description << "\"\r\n";
  }
}

double runBuiltinSort(CommandInterpreter& interpreter) {
  const auto start = Clock::now();
  interpreter.run(Command{.program = "sort",
                          .arguments = {},
                          .input = "dirlist1.txt",
                          .output = "dirlist2.txt",
                          .pagedByMore = false});
  return secondsSince(start);
}

double runGnuSort() {
  std::vector<std::string> environment = {"LC_ALL=C"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "LC_ALL=", 7) != 0) environment.emplace_back(*entry);
  }
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char sort[] = "sort", fold[] = "-f", input[] = "dirlist1.txt", option[] = "-o", output[] = "gnusort.txt";
  char* argv[] = {sort, fold, input, option, output, nullptr};

  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "sort", nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return secondsSince(start);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

long lineCount(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

}  // namespace

int main(int argc, char** argv) {
  int runs = kDefaultRuns;
  bool generated = false;
  int games = kGeneratedGames;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--generated") == 0) generated = true;
    if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
      games = std::max(1, std::atoi(argv[++i]));
      generated = true;
    }
  }
  std::string pattern = (fs::temp_directory_path() / "bench-sort-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path previous = fs::current_path();
  fs::current_path(pattern);

  HeadlessConsole console;
  CommandInterpreter interpreter(console);
  const bool real = !generated && listRealMachines(interpreter);
  if (!real) generateListing(games);
  std::printf("listing: %s, %ld lines\n", real ? "Debian MAME -listfull, rewritten" : "generated",
              lineCount("dirlist1.txt"));

  std::vector<double> ours;
  std::vector<double> gnu;
  runBuiltinSort(interpreter);  // warms the page cache for both
  for (int i = 0; i < runs; ++i) {
    ours.push_back(runBuiltinSort(interpreter));
    gnu.push_back(runGnuSort());
  }
  const double oursMedian = median(ours);
  const double gnuMedian = median(gnu);
  std::printf("runs: %d (alternating)\n", runs);
  std::printf("built-in sort:   median %8.3f ms   best %8.3f ms\n", oursMedian * 1e3,
              *std::min_element(ours.begin(), ours.end()) * 1e3);
  std::printf("GNU sort -f (C): median %8.3f ms   best %8.3f ms\n", gnuMedian * 1e3,
              *std::min_element(gnu.begin(), gnu.end()) * 1e3);
  std::printf("ratio built-in / GNU: %.3f (goal <= 1.0)\n", oursMedian / gnuMedian);
  std::printf("lines out: built-in %ld, GNU %ld\n", lineCount("dirlist2.txt"), lineCount("gnusort.txt"));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak RSS of this process: %.1f MB (listing %.1f MB)\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0,
              static_cast<double>(fs::file_size("dirlist1.txt")) / (1024.0 * 1024.0));

  fs::current_path(previous);
  fs::remove_all(pattern);
  return 0;
}
