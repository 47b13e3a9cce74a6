#include "support/program_harness.h"

#include <sstream>

#include "flow/driver.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace quorvist::testing {

Step runPanel(Step first, Program& program) {
  Step step = first;
  // The condition is checked after a step has run, so a first step that leaves its panel at once
  // runs just once.
  do {
    step = runStep(step, program);
  } while (step == first || (first == Step::drawGamePanel && step == Step::drawGameList));
  return step;
}

namespace {

// Adjacent tabs give an empty part between them; an empty line gives no parts at all.
std::vector<std::string> splitAtTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
  return parts;
}

}  // namespace

void installStandinMame(const std::vector<std::string>& listing) {
  fs::copy_file(QUORVIST_STANDIN_MAME, "mame.exe", fs::copy_options::overwrite_existing);
  writeLines("mamelist.dat", listing);
}

std::vector<StandinRun> standinRuns() {
  std::vector<StandinRun> runs;
  for (const auto& line : readLines("standin-runs.log")) {
    auto parts = splitAtTabs(line);
    if (parts.empty()) continue;
    if (parts[0] == "run") {
      runs.push_back({std::vector<std::string>(parts.begin() + 1, parts.end()), {}});
    } else if (parts[0] == "file" && parts.size() > 1 && !runs.empty()) {
      // A file line belongs to the latest run line above it.
      runs.back().gameDirectoryFiles.push_back(parts[1]);
    }
  }
  return runs;
}

std::string dumpRow(const std::string& dump, int row) {
  std::istringstream in(dump);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

}  // namespace quorvist::testing
