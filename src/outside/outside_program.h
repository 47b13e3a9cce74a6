#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "outside/child_process.h"
#include "outside/command.h"
#include "outside/command_output.h"
#include "outside/exit_status.h"

namespace quorvist {

class Console;

/// A run's standard output taken over by its caller, which hands what it
/// makes of the bytes (lines rewritten, left out) to the command's output
/// itself: `bytes` gets them as they arrive, `end` once no more come.
/// `large` for megabytes: a larger pipe, read in chunks.
struct OutputTakeover {
  std::function<void(std::string_view)> bytes;
  std::function<void()> end;
  bool large = false;
};

/// A program started beside the runs in the foreground, whose answer is
/// taken once.
class BackgroundRun {
 public:
  virtual ~BackgroundRun() = default;
  /// Waits for its end (cut at its deadline), the screen rendered first as
  /// before a run; nothing when it never ran.
  virtual std::optional<BackgroundAnswer> finish() = 0;
};

/// Starts program files for commands: the seam between what decides what
/// runs and the processes, so that a fake can answer in-process.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;

  /// Runs `executable` with the command's arguments and waits until it has
  /// ended. An argument that names an existing file or directory in DOS
  /// form ("snap\PACMAN.png") is passed in its native form as found on
  /// disk; others pass unchanged. Its streams follow the command's output:
  /// - a file: standard output into it, input from "<" or /dev/null,
  ///   error messages onto the screen at the cursor;
  /// - "NUL:": the terminal is handed over while the program runs (it may
  ///   draw on it; only its standard output is discarded) and taken back
  ///   after;
  /// - the screen: output and errors onto the screen at the cursor as they
  ///   arrive, input from the terminal; paged by more, the output is kept
  ///   and paged when the program has ended.
  /// With a takeover (not for "NUL:"), standard output goes to it instead,
  /// read through a pipe also for a file, and errors onto the screen.
  /// A program that cannot be started gives "Bad command or file name".
  /// Returns how the program ended (kNotStarted when it never ran).
  virtual ExitStatus start(const std::filesystem::path& executable, const Command& command,
                           CommandOutput& output, const OutputTakeover* takeover) = 0;

  /// Starts `executable` with the command's arguments (in native form as
  /// above) beside the foreground runs, as a BackgroundChild cut at
  /// `deadline`; its streams and the command's output are left alone.
  virtual std::unique_ptr<BackgroundRun> startInBackground(const std::filesystem::path& executable,
                                                           const Command& command,
                                                           std::chrono::milliseconds deadline) = 0;
};

/// The starter of child processes, drawing on the console's screen.
class ChildProgramStarter final : public ProgramStarter {
 public:
  explicit ChildProgramStarter(Console& console) : console_(console) {}

  ExitStatus start(const std::filesystem::path& executable, const Command& command, CommandOutput& output,
                   const OutputTakeover* takeover) override;
  std::unique_ptr<BackgroundRun> startInBackground(const std::filesystem::path& executable,
                                                   const Command& command,
                                                   std::chrono::milliseconds deadline) override;

 private:
  Console& console_;
};

}  // namespace quorvist
