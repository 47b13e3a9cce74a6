#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvist::bench {

/// What one outside process cost.
struct ProcessResult {
  double seconds = 0;   ///< wall time from spawn to exit
  long peakRssKb = 0;   ///< ru_maxrss of the process (and its largest waited-for child)
  int exitStatus = -1;  ///< its exit status, -1 when it did not exit normally
};

/// Runs the program (found on PATH when it holds no '/') with its standard
/// output written to `output`, the environment extended by `extraEnvironment`
/// ("NAME=value" texts), and waits for it.
ProcessResult runProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                         const std::vector<std::string>& extraEnvironment = {});

}  // namespace quorvist::bench
