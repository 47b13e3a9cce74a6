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

  void write(std::string_view bytes) {
    pending_ += bytes;
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
      deliverLine(std::string_view(pending_).substr(start, end - start));
    }
    pending_.erase(0, start);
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
