#include "console/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "console/fatal_error.h"
#include "console/regular_file.h"

namespace quorvist {

namespace {
constexpr int kCtrlZ = 26;
constexpr int kNoByte = -1;
constexpr std::size_t kBufferSize = 64 * 1024;
// The system's reason for the call that just failed.
std::string reason() { return fileFailureText(errno); }
}  // namespace

/// An open file: read through a buffer of its own (a listing of tens of
/// thousands of lines is never held whole), or written with CR LF ends,
/// gathered into large writes.
struct TextFiles::Channel {
  std::unique_ptr<FileSource> source;
  std::unique_ptr<FileSink> sink;
  bool writing = false;
  std::string name;
  // Bytes beyond `filled` are never read, so the buffer starts unfilled.
  std::unique_ptr<char[]> buffer;
  std::size_t position = 0;
  std::size_t filled = 0;
  std::string pending;
  // A line that runs past the end of the buffer, gathered for its view.
  std::string gathered;
  // The buffer's first LF and first Ctrl-Z at or after `position`, or
  // `filled` where it has none; unknown (npos) after a refill. Each is
  // valid while not below `position`.
  std::size_t lineFeed = std::string::npos;
  std::size_t endOfFile = std::string::npos;
  // Why the first failed write failed; empty while all went well.
  std::string failure;

  void write(std::string_view bytes) {
    pending += bytes;
    if (pending.size() >= kBufferSize) flush();
  }
  void flush() {
    if (!sink->write(pending) && failure.empty()) failure = reason();
    pending.clear();
  }

  int peek() {
    if (position == filled && !refill()) return kNoByte;
    return static_cast<unsigned char>(buffer[position]);
  }
  void skip() { ++position; }
  bool refill() {
    position = 0;
    lineFeed = std::string::npos;
    endOfFile = std::string::npos;
    if (!source->read(buffer.get(), kBufferSize, filled))
      throw FatalError("cannot read " + name + ": " + reason());
    return filled > 0;
  }
  bool atEnd() {
    int next = peek();
    return next == kNoByte || next == kCtrlZ;
  }
  // Moves past a CR LF, a lone LF or a lone CR; nothing at the end.
  void skipLineEnd() {
    int next = peek();
    if (next == '\r') {
      skip();
      next = peek();
    }
    if (next == '\n') skip();
  }
  // The bytes up to (not including) the first that ends the line or is
  // `stop` (kNoByte for none), taken a buffer's run at a time.
  std::string takeUntil(int stop) {
    const auto ends = [stop](char c) {
      return c == '\r' || c == '\n' || c == kCtrlZ || static_cast<unsigned char>(c) == stop;
    };
    std::string text;
    while (peek() != kNoByte) {
      const char* begin = buffer.get() + position;
      const char* end = buffer.get() + filled;
      const char* found = std::find_if(begin, end, ends);
      text.append(begin, static_cast<std::size_t>(found - begin));
      position = static_cast<std::size_t>(found - buffer.get());
      if (found != end) break;
    }
    return text;
  }
  // The place of `known` (lineFeed or endOfFile) for the byte it stands
  // for, found with memchr where it is not known.
  std::size_t nextOf(int byte, std::size_t& known) {
    if (known == std::string::npos || known < position) {
      const void* at = std::memchr(buffer.get() + position, byte, filled - position);
      known = at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - buffer.get()) : filled;
    }
    return known;
  }
  // The first CR, LF or Ctrl-Z at or after `position`, or the end of the
  // buffer. A CR is looked for only up to the next LF or Ctrl-Z, which stay
  // known over several lines where they stand far off (a file of CR line
  // ends, the one Ctrl-Z).
  const char* lineEnd() {
    const std::size_t limit = std::min(nextOf('\n', lineFeed), nextOf(kCtrlZ, endOfFile));
    const char* begin = buffer.get() + position;
    const void* carriageReturn = std::memchr(begin, '\r', limit - position);
    return carriageReturn != nullptr ? static_cast<const char*>(carriageReturn) : buffer.get() + limit;
  }
  // The line up to (not including) its end, and past the end: a view into
  // the buffer where the buffer holds the line whole and a byte beyond its
  // end (so that a CR LF is told from a lone CR), else into `gathered`. The
  // view stays valid past the line end, which the next refill would
  // overwrite.
  std::string_view takeLine() {
    const char* begin = buffer.get() + position;
    const char* end = buffer.get() + filled;
    const char* found = lineEnd();
    if (found + 1 < end) {
      position = static_cast<std::size_t>(found - buffer.get());
      if (*found == '\r') ++position;
      if (*found != kCtrlZ && buffer[position] == '\n') ++position;
      return {begin, static_cast<std::size_t>(found - begin)};
    }
    gathered = takeUntil(kNoByte);
    skipLineEnd();
    return gathered;
  }
  // Moves past the comma or line end that ends a field.
  void skipDelimiter() {
    if (peek() == ',') {
      skip();
    } else {
      skipLineEnd();
    }
  }
};

TextFiles::TextFiles() : ownStore_(std::make_unique<DiskFileStore>()), store_(*ownStore_) {}
TextFiles::TextFiles(FileStore& store) : store_(store) {}
TextFiles::~TextFiles() = default;

namespace {

// The failures of a channel's use, kept out of the way of the calls that
// read and write every line.
[[noreturn, gnu::noinline, gnu::cold]] void failNotOpen(int channel) {
  throw FatalError("file channel " + std::to_string(channel) + " is not open");
}

[[noreturn, gnu::noinline, gnu::cold]] void fail(std::string_view before, const std::string& name,
                                                 std::string_view after = {}, std::string_view cause = {}) {
  throw FatalError(std::string(before) + name + std::string(after) + std::string(cause));
}

}  // namespace

TextFiles::Channel& TextFiles::open(int channel) {
  if (channel < 1 || channel > kChannels || !channels_[static_cast<std::size_t>(channel)]) {
    failNotOpen(channel);
  }
  return *channels_[static_cast<std::size_t>(channel)];
}

TextFiles::Channel& TextFiles::reader(int channel) {
  Channel& in = open(channel);
  if (in.writing) fail("", in.name, " is open for writing, not reading");
  return in;
}

namespace {

void checkChannelNumber(int channel) {
  if (channel < 1 || channel > TextFiles::kChannels) {
    throw FatalError("file channel " + std::to_string(channel) + " does not exist");
  }
}

}  // namespace

void TextFiles::openForReading(int channel, std::string_view name) {
  checkChannelNumber(channel);
  close(channel);
  auto opened = std::make_unique<Channel>();
  opened->name = store_.nameOf(name);
  opened->source = store_.openForReading(opened->name);
  if (!opened->source) throw FatalError("cannot open " + opened->name + ": " + reason());
  opened->buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  channels_[static_cast<std::size_t>(channel)] = std::move(opened);
}

void TextFiles::openForWriting(int channel, std::string_view name) {
  checkChannelNumber(channel);
  close(channel);
  auto opened = std::make_unique<Channel>();
  opened->name = store_.nameOf(name);
  opened->sink = store_.openForWriting(opened->name);
  if (!opened->sink) throw FatalError("cannot open " + opened->name + " for writing: " + reason());
  opened->writing = true;
  channels_[static_cast<std::size_t>(channel)] = std::move(opened);
}

void TextFiles::writeLine(int channel, std::string_view text) {
  Channel& out = open(channel);
  if (!out.writing) fail("", out.name, " is open for reading");
  out.write(text);
  out.write("\r\n");
  if (!out.failure.empty()) fail("cannot write to ", out.name, ": ", out.failure);
}

std::string TextFiles::readLine(int channel) { return std::string(readLineView(channel)); }

std::string_view TextFiles::readLineView(int channel) {
  const std::optional<std::string_view> line = nextLineView(channel);
  if (!line) fail("read past the end of ", reader(channel).name);
  return *line;
}

std::optional<std::string_view> TextFiles::nextLineView(int channel) {
  Channel& in = reader(channel);
  if (in.atEnd()) return std::nullopt;
  return in.takeLine();
}

std::string TextFiles::readField(int channel) {
  Channel& in = reader(channel);
  if (in.atEnd()) throw FatalError("read past the end of " + in.name);
  while (in.peek() == ' ') in.skip();
  std::string field;
  if (in.peek() == '"') {
    in.skip();
    field = in.takeUntil('"');
    if (in.peek() == '"') in.skip();
    in.takeUntil(',');
  } else {
    field = in.takeUntil(',');
  }
  in.skipDelimiter();
  return field;
}

bool TextFiles::atEnd(int channel) { return reader(channel).atEnd(); }

void TextFiles::close(int channel) {
  if (channel < 1 || channel > kChannels) return;
  auto& slot = channels_[static_cast<std::size_t>(channel)];
  if (!slot) return;
  const std::unique_ptr<Channel> closing = std::move(slot);
  if (!closing->writing) return;
  closing->flush();
  if (!closing->sink->close() && closing->failure.empty()) closing->failure = reason();
  if (!closing->failure.empty())
    throw FatalError("cannot write to " + closing->name + ": " + closing->failure);
}

void TextFiles::closeAll() {
  for (int channel = 1; channel <= kChannels; ++channel) close(channel);
}

}  // namespace quorvist
