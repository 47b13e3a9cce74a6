#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/exit_status.h"

namespace quorvist {

/// How one standard stream of a child program is connected.
struct ChildStream {
  enum class Kind {
    inherit,     ///< the parent's own stream (the terminal)
    nullDevice,  ///< /dev/null
    descriptor,  ///< the descriptor `fd` (an open file)
    pipe,        ///< a pipe read by the parent
    asOutput,    ///< standard error only: wherever standard output goes
  };
  Kind kind = Kind::inherit;
  int fd = -1;
  /// A pipe for megabytes (a listing of many machines): a larger buffer,
  /// read in large chunks while the child runs, so that a writer of many
  /// small pieces is not woken for each one.
  bool large = false;
};

/// Where a child's run is cut short: its group gets SIGKILL once its pipes
/// have brought more than `outputCap` bytes (0: no cap), or once it has run
/// for `deadline` (0: none); the listener hears of it (limitReached),
/// nothing more of the output is passed on, and the run returns as the
/// child ended (by SIGKILL).
struct ChildLimits {
  std::size_t outputCap = 0;
  std::chrono::milliseconds deadline{0};
};

/// An outside program to run: the file to execute, its argument vector
/// (argument 0 included), its three standard streams and its limits.
struct ChildProgram {
  std::string executable;
  std::vector<std::string> arguments;
  ChildStream input;
  ChildStream output;
  ChildStream errors;
  ChildLimits limits;
};

/// What the parent does while the child runs.
struct ChildListener {
  std::function<void(std::string_view)> output;  ///< bytes from the output pipe
  std::function<void(std::string_view)> errors;  ///< bytes from the error pipe
  std::function<void()> idle;                    ///< nothing arrived for a moment
  std::function<void()> limitReached;            ///< the run is cut short (ChildLimits)
};

/// Starts the program in the current directory (no shell; a script with
/// a shebang runs as execve runs it) in a process group of its own,
/// recorded as the running child group, and waits until it has ended,
/// passing what arrives on its pipes to the listener; what they still hold
/// then is read, at most one pipe's worth, whatever processes it left
/// behind keep them open. Those processes get SIGTERM when it has ended,
/// and SIGKILL 3 s later.
/// A child whose input is the terminal gets it as its foreground group
/// once it reads it or sets its modes (it is stopped for that from the
/// background, then continued), and keeps it until it ends; one that
/// never touches it leaves it with the program. A child of other input
/// that stops for the terminal is killed, with a line on its error
/// listener. Ctrl-Z stops the child and the program together, as a
/// shell's job (ChildSignals). Meanwhile SIGQUIT is
/// ignored here and SIGINT (Ctrl-C reaching the program) sends the
/// child's group SIGTERM, then SIGKILL after 3 s; the run then returns as
/// any run does. The child has
/// the signals at their defaults. How it ended; nothing when the program
/// could not be started.
std::optional<ExitStatus> runChild(const ChildProgram& program, const ChildListener& listener);

/// What a child run beside the program's own runs answered: how it ended,
/// and all that it wrote on each stream.
struct BackgroundAnswer {
  ExitStatus ended;
  std::string output;
  std::string errors;
  bool cut = false;  ///< its deadline passed and it was killed
};

/// A short question to a program, asked while another child runs in the
/// foreground: started at once in a process group of its own (input from
/// /dev/null, output and errors into unnamed files, so that it never waits
/// for a reader), its answer taken by finish(). A child not finished is
/// killed with its group when the object goes.
class BackgroundChild {
 public:
  /// Starts the program (its streams as above, whatever `program` says);
  /// started() is false when it could not be.
  explicit BackgroundChild(const ChildProgram& program);
  ~BackgroundChild();
  BackgroundChild(const BackgroundChild&) = delete;
  BackgroundChild& operator=(const BackgroundChild&) = delete;

  bool started() const { return pid_ > 0; }

  /// Waits until the child has ended, or kills its group with SIGKILL once
  /// `deadline` has passed since the start (cut); then what processes it
  /// left behind get SIGTERM. `idle` is called while it waits, as a run's
  /// listener is. Nothing when it never started; called once.
  std::optional<BackgroundAnswer> finish(std::chrono::milliseconds deadline,
                                         const std::function<void()>& idle = {});

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int errors_ = -1;
  std::chrono::steady_clock::time_point started_;
};

/// A child that runs beside the program instead of in its place: started
/// at the lowest CPU and I/O priority (nice 19, the idle I/O class), in a
/// process group of its own and without the terminal, its output a large
/// pipe (a megabyte where the system allows, so a fast writer seldom waits)
/// that the caller reads a bounded amount of at a time, never waiting, from
/// its own loop. Ending it (stop(), or the object's end) sends its group
/// SIGTERM, then SIGKILL when it has not ended within the grace time.
class StreamingChild {
 public:
  /// The program's standard input and errors are /dev/null, its output the
  /// pipe (its `input`, `output`, `errors` and `limits` are not used);
  /// nothing when it could not be started.
  static std::unique_ptr<StreamingChild> start(const ChildProgram& program);
  ~StreamingChild();
  StreamingChild(const StreamingChild&) = delete;
  StreamingChild& operator=(const StreamingChild&) = delete;

  /// Passes on what the output pipe holds now, at most `most` bytes; never
  /// waits. False once the pipe is closed and empty (the output is whole).
  bool readAvailable(const std::function<void(std::string_view)>& deliver, std::size_t most);
  /// Waits at most `most` until the pipe holds `chunk` bytes (any, for 0;
  /// at most half of what the pipe holds) or is closed, or until `wake` (a descriptor, when not -1) becomes
  /// readable; once the pipe is closed, for `wake` or the time alone. A
  /// reader woken for each of a fast writer's small pieces slows it down.
  void awaitOutput(std::chrono::milliseconds most, int wake = -1, std::size_t chunk = 0);
  /// How the child ended, once its output is whole and it has ended, or
  /// once it was stopped; nothing while it runs. Never waits.
  std::optional<ExitStatus> ended();
  /// Ends the child's group: SIGTERM, then SIGKILL after `grace`; waits for
  /// the child. Nothing happens to a child that has already been waited for.
  void stop(std::chrono::milliseconds grace = std::chrono::milliseconds{1000});

 private:
  StreamingChild(int pid, int output, std::size_t chunkAtMost)
      : pid_(pid), output_(output), chunkAtMost_(chunkAtMost) {}
  int pid_;
  int output_;
  std::size_t chunkAtMost_;  // half the pipe: a chunk it can hold
  std::optional<ExitStatus> status_;
};

}  // namespace quorvist
