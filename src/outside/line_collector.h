#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quorvist {

/// Cuts bytes that arrive in pieces of any size into lines (LF or CR LF
/// ended, the end taken off) and hands each on; finish() hands on an
/// unfinished last line.
class LineCollector {
 public:
  explicit LineCollector(std::function<void(std::string_view)> deliver) : deliver_(std::move(deliver)) {}

  // Whole lines are handed on from the bytes as they came; only a line
  // that a piece leaves unfinished is kept.
  void write(std::string_view bytes) {
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      pending_ += bytes;
      return;
    }
    if (!pending_.empty()) {
      pending_.append(bytes.substr(0, end));
      deliverLine(pending_);
      pending_.clear();
    } else {
      deliverLine(bytes.substr(0, end));
    }
    std::size_t start = end + 1;
    for (; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1) {
      deliverLine(bytes.substr(start, end - start));
    }
    pending_.assign(bytes.substr(start));
  }

  void finish() {
    if (!pending_.empty()) deliverLine(pending_);
    pending_.clear();
  }

 private:
  void deliverLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    deliver_(line);
  }

  std::function<void(std::string_view)> deliver_;
  std::string pending_;
};

}  // namespace quorvist
