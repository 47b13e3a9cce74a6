#include "outside/command_output.h"

#include <unistd.h>

#include "console/console.h"
#include "console/dos_path.h"
#include "console/file_writing.h"
#include "console/text_ops.h"
#include "outside/more_pager.h"

namespace quorvist {

namespace {

// True when a reader of the file would end a line (CR, LF) or the file
// (Ctrl-Z) inside this text.
bool endsLineEarly(std::string_view text) {
  constexpr char kEndOfFile = 26;
  const auto holds = [text](char c) { return text.find(c) != std::string_view::npos; };
  return holds('\r') || holds('\n') || holds(kEndOfFile);
}

// Bytes gathered before they are written to the target file.
constexpr std::size_t kFlushSize = 1 << 16;

// The DOS null device, "NUL" or "NUL:" in any letter case.
bool isNullDevice(std::string_view name) {
  const std::string device = upper(name);
  return device == "NUL" || device == "NUL:";
}

}  // namespace

CommandOutput::CommandOutput(Console& console, const Command& command) : console_(console) {
  if (command.output.empty()) {
    kind_ = command.pagedByMore ? Kind::pager : Kind::screen;
    return;
  }
  if (isNullDevice(command.output)) {
    kind_ = Kind::nowhere;
    return;
  }
  kind_ = Kind::refused;
  if (!staysInCurrentDirectory(command.output)) {
    console_.screen().print("Access denied");
    return;
  }
  fd_ = openFileForWriting(nativePath(command.output));
  if (fd_ < 0) {
    console_.screen().print("File creation error");
    return;
  }
  kind_ = Kind::file;
}

// Paging waits for keys, so it never happens here: the interpreter
// finishes the output itself.
CommandOutput::~CommandOutput() {
  flush();
  if (fd_ >= 0) ::close(fd_);
}

void CommandOutput::line(std::string_view text) {
  switch (kind_) {
    case Kind::screen:
      console_.screen().print(text);
      break;
    case Kind::pager:
      kept_.emplace_back(text);
      break;
    case Kind::file:
      ++linesAsRead_;
      if (endsLineEarly(text)) countKnown_ = false;
      pending_ += text;
      pending_ += "\r\n";
      if (pending_.size() >= kFlushSize) flush();
      break;
    case Kind::nowhere:
    case Kind::refused:
      break;
  }
}

void CommandOutput::notice(std::string_view text) {
  if (onScreen()) console_.screen().print(text);
}

int CommandOutput::fileDescriptor() {
  countKnown_ = false;
  flush();
  return fd_;
}

std::optional<long> CommandOutput::linesAsRead() const {
  if (kind_ != Kind::file || !countKnown_) return std::nullopt;
  return linesAsRead_;
}

void CommandOutput::finish() {
  if (finished_) return;
  finished_ = true;
  flush();
  if (kind_ == Kind::pager) pageLines(console_, kept_);
  kept_.clear();
}

// A write that fails (a full disk) loses the output, as on DOS; the
// caller never examines what a command wrote.
void CommandOutput::flush() {
  if (fd_ >= 0) writeAll(fd_, pending_);
  pending_.clear();
}

}  // namespace quorvist
