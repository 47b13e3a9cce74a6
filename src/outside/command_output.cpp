#include "outside/command_output.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "console/dos_path.h"
#include "console/file_writing.h"
#include "console/text_ops.h"
#include "outside/more_pager.h"

namespace quorvist {

namespace {

// True when the text holds a byte below 27: that is, a byte that ends a
// line (CR, LF) or the file (Ctrl-Z) for a reader, or another control byte.
// (x - 27 per byte) & ~x sets a byte's high bit where a byte below 27
// stands, as long as none does before it.
bool holdsLowByte(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  return markedBytes(text, [](std::uint64_t word) { return (word - 27 * kOnes) & ~word & kHighBits; }) != 0;
}

// True when a reader of the file would end a line (CR, LF) or the file
// (Ctrl-Z) inside this text. The quick test first: such bytes are rare.
bool endsLineEarly(std::string_view text) {
  constexpr char kEndOfFile = 26;
  if (!holdsLowByte(text)) return false;
  const auto holds = [text](char c) { return text.find(c) != std::string_view::npos; };
  return holds('\r') || holds('\n') || holds(kEndOfFile);
}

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
  // A target that cannot be made (a full disk, a read-only directory) is
  // a device error: the program cannot go on from what it did not write.
  name_ = nativePath(command.output).string();
  file_ = FileWriter(name_);
  if (!file_.opened()) throw writeFailure("create", name_);
  pending_ = std::make_unique_for_overwrite<char[]>(kPendingSize);
  kind_ = Kind::file;
}

// Paging waits for keys, so it never happens here: the interpreter
// finishes the output itself.
CommandOutput::~CommandOutput() { flush(); }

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
      if (countKnown_ && endsLineEarly(text)) countKnown_ = false;
      putLine(text);
      break;
    case Kind::nowhere:
    case Kind::refused:
      break;
  }
}

void CommandOutput::bytes(std::string_view raw) {
  if (kind_ != Kind::file) return;
  countKnown_ = false;
  put(raw);
}

void CommandOutput::notice(std::string_view text) {
  if (onScreen()) console_.screen().print(text);
}

std::optional<long> CommandOutput::linesAsRead() const {
  if (kind_ != Kind::file || !countKnown_) return std::nullopt;
  return linesAsRead_;
}

void CommandOutput::finish() {
  if (finished_) return;
  finished_ = true;
  flush();
  if (!file_.close() && failure_ == 0) failure_ = errno;
  if (failure_ != 0) {
    errno = failure_;
    throw writeFailure("write to", name_);
  }
  if (kind_ == Kind::pager) pageLines(console_, kept_);
  kept_.clear();
}

// The caller never examines what a command wrote, so a write that fails (a
// full disk) must not pass for an empty listing: the failure is kept and
// ends the command as a device error, after the program that wrote has
// ended.
void CommandOutput::flush() {
  writeOut(std::string_view(pending_.get(), pendingSize_));
  pendingSize_ = 0;
}

void CommandOutput::writeOut(std::string_view bytes) {
  if (file_.opened() && failure_ == 0 && !file_.write(bytes)) failure_ = errno;
}

// Lines are gathered with one copy each and written a buffer at a time;
// what does not fit into an empty buffer is written as it is.
void CommandOutput::put(std::string_view bytes) {
  if (bytes.size() > kPendingSize - pendingSize_) {
    flush();
    if (bytes.size() > kPendingSize) {
      writeOut(bytes);
      return;
    }
  }
  std::memcpy(pending_.get() + pendingSize_, bytes.data(), bytes.size());
  pendingSize_ += bytes.size();
}

// A line and its CR LF, gathered in one piece where the buffer has room.
void CommandOutput::putLine(std::string_view text) {
  if (text.size() + 2 > kPendingSize - pendingSize_) {
    put(text);
    put("\r\n");
    return;
  }
  char* end = pending_.get() + pendingSize_;
  std::memcpy(end, text.data(), text.size());
  end[text.size()] = '\r';
  end[text.size() + 1] = '\n';
  pendingSize_ += text.size() + 2;
}

}  // namespace quorvist
