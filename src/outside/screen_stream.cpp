#include "outside/screen_stream.h"

#include "console/console.h"
#include "console/cp437.h"
#include "console/text_ops.h"

namespace quorvist {

namespace {

constexpr long kTabStop = 8;

// Where the last UTF-8 sequence of the text begins when it is still
// incomplete; the text's size otherwise.
std::size_t completeLength(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return needed > back ? size - back : size;
  }
  return size;
}

}  // namespace

std::string screenText(std::string_view line, long column) {
  std::string text;
  for (char c : utf8ToCp437(line)) {
    if (c == '\t') {
      const long width = kTabStop - (column + static_cast<long>(text.size())) % kTabStop;
      text += blanks(width);
    } else {
      text += c;
    }
  }
  return text;
}

void ScreenStream::write(std::string_view bytes) {
  pending_ += bytes;
  process(false);
  console_.refresh();
}

void ScreenStream::showPending() {
  const std::size_t shown = completeLength(pending_);
  if (shown == 0) return;
  emit(std::string_view(pending_).substr(0, shown), false);
  pending_.erase(0, shown);
}

void ScreenStream::finish() {
  process(true);
  if (!pending_.empty()) emit(pending_, false);
  pending_.clear();
  console_.refresh();
}

void ScreenStream::emit(std::string_view text, bool endLine) {
  const std::string shown = screenText(text, lineColumn_);
  if (endLine) {
    console_.screen().print(shown);
    lineColumn_ = 0;
  } else if (!shown.empty()) {
    console_.screen().print(shown, LineEnd::stay);
    lineColumn_ += static_cast<long>(shown.size());
  }
}

// Takes the finished lines out of what is pending. A CR at the very end
// waits for the next byte (it may begin a CR LF) unless the output ended.
void ScreenStream::process(bool atEnd) {
  std::size_t at;
  while ((at = pending_.find_first_of("\r\n")) != std::string::npos) {
    if (pending_[at] == '\n' || (at + 1 < pending_.size() && pending_[at + 1] == '\n')) {
      emit(std::string_view(pending_).substr(0, at), true);
      pending_.erase(0, pending_[at] == '\n' ? at + 1 : at + 2);
      continue;
    }
    if (at + 1 == pending_.size() && !atEnd) return;
    emit(std::string_view(pending_).substr(0, at), false);
    Screen& screen = console_.screen();
    screen.moveCursor(screen.cursorRow(), 1);
    lineColumn_ = 0;
    pending_.erase(0, at + 1);
  }
}

}  // namespace quorvist
