#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/command.h"

namespace quorvist {

class Console;

/// Where a command's output goes: its ">" target, created or replaced
/// (lines ended by CR LF; "NUL:" discards everything), else the console's
/// screen at the cursor, kept for paging when the command is piped to
/// more. A target that leaves the current directory or cannot be created
/// is refused: the DOS message goes to the screen and the command must not
/// run.
class CommandOutput {
 public:
  CommandOutput(Console& console, const Command& command);
  ~CommandOutput();
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  bool refused() const { return kind_ == Kind::refused; }
  bool toFile() const { return kind_ == Kind::file; }
  bool discarded() const { return kind_ == Kind::nowhere; }
  bool paged() const { return kind_ == Kind::pager; }
  /// Not redirected: the lines reach the screen, at once or paged.
  bool onScreen() const { return kind_ == Kind::screen || kind_ == Kind::pager; }

  /// One line of output (CP437 text).
  void line(std::string_view text);
  /// A message that a DOS utility shows on the screen itself: it appears
  /// only where the output is not redirected and never enters a file.
  void notice(std::string_view text);
  /// The target file's descriptor, with everything written so far flushed
  /// to it; -1 when the output is not a file.
  int fileDescriptor();
  /// The number of lines in the target file as a text-file reader reads
  /// them back; nothing when the output is no file, when a line held a
  /// byte that ends a line or the file for a reader (CR, LF, Ctrl-Z), or
  /// when the file was written through fileDescriptor().
  std::optional<long> linesAsRead() const;
  /// Pages the kept lines and flushes the file. The destructor only
  /// flushes: a command that ends normally calls this.
  void finish();

 private:
  enum class Kind { screen, pager, file, nowhere, refused };
  void flush();

  Console& console_;
  Kind kind_ = Kind::screen;
  int fd_ = -1;
  std::string pending_;
  std::vector<std::string> kept_;
  bool finished_ = false;
  long linesAsRead_ = 0;
  bool countKnown_ = true;
};

}  // namespace quorvist
