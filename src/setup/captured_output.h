#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvist {

/// Runs the executable with the argument vector (argument 0 included; no
/// shell) in the current directory, its input and errors on /dev/null, and
/// returns what it wrote on standard output. Nothing when it cannot be
/// started, writes more than `cap` bytes or is still running after
/// `timeout`: it is then killed, with anything it started in its group.
std::optional<std::string> capturedOutput(const std::string& executable,
                                          const std::vector<std::string>& arguments, std::size_t cap,
                                          std::chrono::milliseconds timeout);

}  // namespace quorvist
