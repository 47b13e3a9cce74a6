// The program's start, from startSequence to the game panel's first key
// poll, run as a process side by side with its anchor: one GNU sort -f (C
// locale) of the raw listing, also a process. Two workloads: MAME's real
// listing (Debian's MAME; a generated one of its size where it is absent)
// with 5,000 ROM sets, and a generated listing of 200,000 machines with
// 50,000 sets. Every run starts in a directory cleaned as a normal exit
// leaves it; the listing cache is out of reach, so MAME is always asked.
//
//   bench_startup [--runs N] [--only real|large] [--keep]
//
// --only measures one workload; --keep leaves the workloads in place.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "console/headless_console.h"
#include "flow/shutdown.h"
#include "measured_inventory.h"
#include "measured_start.h"
#include "program/program.h"
#include "startup_workload.h"

namespace fs = std::filesystem;
using namespace quorvist;
using namespace quorvist::bench;

namespace {

constexpr double kOwnWorkGoal = 1.5;  // at most one and a half times the anchor
constexpr double kPeakGoalMb = 16.0;

struct WorkloadShape {
  const char* name;
  bool preferReal;
  int generatedGames;  // where the listing is generated
  int romSets;
};

constexpr WorkloadShape kReal{"real", true, 45000, 5000};
constexpr WorkloadShape kLarge{"large", false, 200000, 50000};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Options {
  int runs = 11;
  std::vector<WorkloadShape> workloads{kReal, kLarge};
  bool keep = false;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--only" && i + 1 < argc) {
      const std::string name = argv[++i];
      options.workloads = {name == kLarge.name ? kLarge : kReal};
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

// The program's own deletions at its normal end: the scratch files go,
// romshave.txt and notfound.txt stay.
void cleanAsANormalExitLeaves(const fs::path& directory) {
  const fs::path here = fs::current_path();
  fs::current_path(directory);
  HeadlessConsole console;
  Program program(console);
  deleteScratchFiles(program);
  fs::current_path(here);
}

std::ifstream reportOf(const ProcessResult& result, const fs::path& report, const char* what) {
  if (result.exitStatus != 0) throw std::runtime_error(std::string("the measured ") + what + " failed");
  return std::ifstream(report);
}

struct Figures {
  std::vector<double> ours, own, anchor, spans, inventories;
  long peakRssKb = 0;
  int gameCount = 0;
};

struct Run {
  const StartupWorkload& workload;
  fs::path reports;
  std::vector<std::string> environment;

  void into(Figures& figures) const {
    const std::string directory = workload.directory.string();
    cleanAsANormalExitLeaves(workload.directory);
    const fs::path started = reports / "start.txt";
    const ProcessResult ours =
        runProcess({"/proc/self/exe", kMeasuredStart, directory}, started, environment);
    double span = 0;
    long peakKb = 0;
    int built = 0;
    double mame = 0;
    reportOf(ours, started, "start") >> span >> figures.gameCount >> built >> peakKb >> mame;

    cleanAsANormalExitLeaves(workload.directory);
    const fs::path listed = reports / "inventory.txt";
    double inventory = 0;
    reportOf(runProcess({"/proc/self/exe", kMeasuredInventory, directory}, listed, environment), listed,
             "inventory") >>
        inventory;

    const ProcessResult anchor =
        runProcess({"sort", "-f", workload.listing.string()}, reports / "sorted.txt", {"LC_ALL=C"});
    figures.ours.push_back(ours.seconds);
    figures.own.push_back(ours.seconds - mame);
    figures.anchor.push_back(anchor.seconds);
    figures.spans.push_back(span);
    figures.inventories.push_back(inventory);
    figures.peakRssKb = std::max(figures.peakRssKb, peakKb);
  }
};

Figures measure(const Run& run, int runs) {
  Figures warmUp;
  run.into(warmUp);
  Figures figures;
  for (int i = 0; i < runs; ++i) run.into(figures);
  return figures;
}

const char* verdict(bool met) { return met ? "met" : "missed"; }

void printFigures(const WorkloadShape& shape, const StartupWorkload& workload, const Figures& figures) {
  const double ours = median(figures.ours);
  const double own = median(figures.own);
  const double anchor = median(figures.anchor);
  const double inventory = median(figures.inventories);
  const double ratio = own / anchor;
  const double peakMb = static_cast<double>(figures.peakRssKb) / 1024.0;
  std::printf("workload %s:\n", shape.name);
  std::printf("  listing:        %s, %d lines, %d machines kept\n",
              workload.realListing ? "Debian's MAME -listfull" : "generated", workload.listingLines,
              workload.keptGames);
  std::printf("  ROM sets:       %d (half .zip, half directories); %d games present\n", workload.romSets,
              figures.gameCount);
  std::printf("  anchor:         LC_ALL=C sort -f of the raw listing, as a process: %.1f ms\n", anchor * 1e3);
  std::printf(
      "  runs:           %zu after one warm-up, each in a directory as a normal exit leaves it "
      "(medians)\n",
      figures.ours.size());
  std::printf("  ours:           %.1f ms as a process, of which start to first key poll %.1f ms\n",
              ours * 1e3, median(figures.spans) * 1e3);
  std::printf("  own work:       %.1f ms: the process less the processor time of the stand-in MAME's runs\n",
              own * 1e3);
  std::printf("  ratio:          %.2f of the anchor as a process, own work %.2f  (goal <= %.1f: %s)\n",
              ours / anchor, ratio, kOwnWorkGoal, verdict(ratio <= kOwnWorkGoal));
  std::printf("  inventory:      %.1f ms (%.2f of the anchor): every ROM directory listed, joined, sorted\n",
              inventory * 1e3, inventory / anchor);
  std::printf("  peak RSS:       %.1f MB, the program's own  (goal < %.0f MB: %s)\n", peakMb, kPeakGoalMb,
              verdict(peakMb < kPeakGoalMb));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kMeasuredStart) return measuredStart(argv[2]);
  if (argc == 3 && std::string(argv[1]) == kMeasuredInventory) return measuredInventory(argv[2]);
  const Options options = parseOptions(argc, argv);
  const fs::path base = freshDirectory();
  try {
    // A cache directory that is a plain file can be neither read nor
    // written: every start asks MAME.
    const fs::path noCache = base / "no-cache";
    std::ofstream{noCache};
    for (const WorkloadShape& shape : options.workloads) {
      const fs::path directory = base / shape.name;
      fs::create_directories(directory);
      const StartupWorkload workload =
          prepareStartupWorkload(directory, shape.romSets, shape.preferReal, shape.generatedGames);
      const Run run{workload, base, {"XDG_CACHE_HOME=" + noCache.string()}};
      printFigures(shape, workload, measure(run, options.runs));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_startup: %s (workloads in %s)\n", error.what(), base.c_str());
    return 1;
  }
  if (options.keep) {
    std::printf("workloads kept in %s\n", base.c_str());
  } else {
    fs::remove_all(base);
  }
  return 0;
}
