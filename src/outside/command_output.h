#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/file_writing.h"
#include "outside/command.h"

namespace quorvist {

class Console;

/// Where a command's output goes: its ">" target, created or replaced
/// (lines ended by CR LF; "NUL:" discards everything; an old file holds
/// its old bytes beyond what was written until the command ends, so a
/// command must not read its own target), else the console's
/// screen at the cursor, kept for paging when the command is piped to
/// more. A target that leaves the current directory is refused: the DOS
/// message goes to the screen and the command must not run. A target that
/// cannot be created or written (a full disk, a read-only directory)
/// throws FatalError with the cause.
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
  /// Bytes as a program wrote them, for a target file only.
  void bytes(std::string_view raw);
  /// A message that a DOS utility shows on the screen itself: it appears
  /// only where the output is not redirected and never enters a file.
  void notice(std::string_view text);
  /// The number of lines in the target file as a text-file reader reads
  /// them back; nothing when the output is no file, when a line held a
  /// byte that ends a line or the file for a reader (CR, LF, Ctrl-Z), or
  /// when raw bytes were written.
  std::optional<long> linesAsRead() const;
  /// Pages the kept lines, or writes and closes the file, throwing
  /// FatalError when any write into it failed. The destructor only
  /// flushes: a command that ends normally calls this.
  void finish();

 private:
  enum class Kind { screen, pager, file, nowhere, refused };
  void put(std::string_view bytes);
  void putLine(std::string_view text);
  void flush();
  void writeOut(std::string_view bytes);

  // Bytes gathered before they are written to the target file.
  static constexpr std::size_t kPendingSize = 1 << 16;

  Console& console_;
  Kind kind_ = Kind::screen;
  std::string name_;  // the target file's native name
  FileWriter file_;
  int failure_ = 0;                  // errno of a write into the target that failed
  std::unique_ptr<char[]> pending_;  // for a target file only
  std::size_t pendingSize_ = 0;
  std::vector<std::string> kept_;
  bool finished_ = false;
  long linesAsRead_ = 0;
  bool countKnown_ = true;
};

}  // namespace quorvist
