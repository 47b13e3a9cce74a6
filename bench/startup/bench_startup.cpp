// The program's start, from startSequence to the game panel's first key
// poll, on a MAME-sized listing and 5,000 ROM sets, run as a process side by
// side with GNU sort -f (C locale) of the same listing.
//
//   bench_startup [--runs N] [--sets N] [--generated] [--games N] [--keep]
//
// --generated uses a generated listing (of 26,500 games, or N with --games,
// which implies it) even where Debian's MAME is installed; --keep leaves
// the workload directory in place.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "measured_start.h"
#include "startup_workload.h"

namespace fs = std::filesystem;
using namespace quorvist;
using namespace quorvist::bench;

namespace {

constexpr int kGeneratedGames = 26500;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Options {
  int runs = 5;
  int sets = 5000;
  bool preferReal = true;
  int generatedGames = kGeneratedGames;
  bool keep = false;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--sets" && i + 1 < argc) {
      options.sets = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--generated") {
      options.preferReal = false;
    } else if (argument == "--games" && i + 1 < argc) {
      options.generatedGames = std::max(1, std::atoi(argv[++i]));
      options.preferReal = false;
    } else if (argument == "--keep") {
      options.keep = true;
    }
  }
  return options;
}

fs::path freshDirectory() {
  std::string pattern = (fs::temp_directory_path() / "bench-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  return pattern;
}

struct Figures {
  std::vector<double> ours, theirs, spans;
  long peakRssKb = 0;
  std::string childReport;
};

Figures measure(const StartupWorkload& workload, int runs) {
  Figures figures;
  const fs::path report = workload.directory / "measured.txt";
  for (int run = 0; run < runs; ++run) {
    const ProcessResult ours =
        runProcess({"/proc/self/exe", kMeasuredStart, workload.directory.string()}, report);
    if (ours.exitStatus != 0) throw std::runtime_error("the measured start failed");
    const ProcessResult theirs = runProcess({"sort", "-f", workload.listing.string()},
                                            workload.directory / "sorted.txt", {"LC_ALL=C"});
    std::ifstream in(report);
    double span = 0;
    in >> span;
    figures.ours.push_back(ours.seconds);
    figures.theirs.push_back(theirs.seconds);
    figures.spans.push_back(span);
    figures.peakRssKb = std::max(figures.peakRssKb, ours.peakRssKb);
  }
  std::ifstream in(report);
  std::getline(in, figures.childReport);
  return figures;
}

void printFigures(const StartupWorkload& workload, const Figures& figures) {
  const double ours = median(figures.ours);
  const double theirs = median(figures.theirs);
  const double ratio = ours / theirs;
  const double peakMb = static_cast<double>(figures.peakRssKb) / 1024.0;
  std::printf("listing:          %s, %d lines, %d games with short names of up to 16 characters\n",
              workload.realListing ? "Debian's MAME -listfull" : "generated", workload.listingLines,
              workload.keptGames);
  std::printf("ROM sets:         %d (half .zip, half directories)\n", workload.romSets);
  std::printf("runs:             %zu (medians)\n", figures.ours.size());
  std::printf("ours (process):   %.1f ms, of which start to first key poll %.1f ms\n", ours * 1e3,
              median(figures.spans) * 1e3);
  std::printf("sort -f:          %.1f ms\n", theirs * 1e3);
  std::printf("ratio:            %.2f  (goal <= 3: %s)\n", ratio, ratio <= 3 ? "met" : "missed");
  std::printf("peak RSS:         %.1f MB  (goal < 16 MB: %s)\n", peakMb, peakMb < 16 ? "met" : "missed");
  std::printf("child report:     %s  (seconds, gameCount, gameListBuilt)\n", figures.childReport.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kMeasuredStart) return measuredStart(argv[2]);
  const Options options = parseOptions(argc, argv);
  const fs::path directory = freshDirectory();
  try {
    const StartupWorkload workload =
        prepareStartupWorkload(directory, options.sets, options.preferReal, options.generatedGames);
    printFigures(workload, measure(workload, options.runs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_startup: %s (workload in %s)\n", error.what(), directory.c_str());
    return 1;
  }
  if (options.keep) {
    std::printf("workload kept in  %s\n", directory.c_str());
  } else {
    fs::remove_all(directory);
  }
  return 0;
}
