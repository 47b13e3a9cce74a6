#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  /// A pipe for megabytes (MAME's listing): a larger buffer, read in large
  /// chunks while the child runs, so that a writer of many small pieces is
  /// not woken for each one.
  bool large = false;
};

/// An outside program to run: the file to execute, its argument vector
/// (argument 0 included) and its three standard streams.
struct ChildProgram {
  std::string executable;
  std::vector<std::string> arguments;
  ChildStream input;
  ChildStream output;
  ChildStream errors;
};

/// What the parent does while the child runs.
struct ChildListener {
  std::function<void(std::string_view)> output;  ///< bytes from the output pipe
  std::function<void(std::string_view)> errors;  ///< bytes from the error pipe
  std::function<void()> idle;                    ///< nothing arrived for a moment
};

/// How a run of an outside program ended.
enum class ChildEnd {
  notStarted,  ///< the program could not be started
  succeeded,   ///< it exited with status 0
  failed,      ///< it exited with another status or was ended by a signal
};

/// Starts the program in the current directory (no shell; a script with
/// a shebang runs as execve runs it) in a process group of its own,
/// recorded as the running child group, and waits until it has ended,
/// passing what arrives on its pipes to the listener; what they still hold
/// then is read, at most one pipe's worth, whatever processes it left
/// behind keep them open. Those processes get SIGTERM when it has ended.
/// A child whose input is the terminal becomes the terminal's foreground
/// group while it runs. Meanwhile SIGQUIT is ignored here and SIGINT
/// (Ctrl-C reaching the program) sends the child's group SIGTERM, then
/// SIGKILL after 3 s; the run then returns as any run does. The child has
/// the signals at their defaults.
ChildEnd runChild(const ChildProgram& program, const ChildListener& listener);

}  // namespace quorvist
