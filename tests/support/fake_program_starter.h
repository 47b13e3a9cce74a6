#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/outside_program.h"

namespace quorvist::testing {

/// A starter that starts no process: it records each start and answers
/// in-process with the output and the status it is given, as a program
/// would (standard output only, handed on in small pieces so that lines
/// arrive split), for unit tests of what runs programs.
class FakeProgramStarter final : public ProgramStarter {
 public:
  struct Start {
    std::filesystem::path executable;
    std::vector<std::string> arguments;
    bool takenOver = false;   // the caller took the output over
    bool background = false;  // started beside the foreground runs
  };

  ExitStatus start(const std::filesystem::path& executable, const Command& command, CommandOutput& output,
                   const OutputTakeover* takeover) override;

  std::unique_ptr<BackgroundRun> startInBackground(const std::filesystem::path& executable,
                                                   const Command& command,
                                                   std::chrono::milliseconds deadline) override;

  std::string answer;  ///< what every start in the foreground prints
  ExitStatus status;   ///< how every start in the foreground ends
  /// What every start in the background answers (nothing: it cannot start).
  std::optional<BackgroundAnswer> backgroundAnswer = BackgroundAnswer{};
  std::vector<Start> starts;
};

}  // namespace quorvist::testing
