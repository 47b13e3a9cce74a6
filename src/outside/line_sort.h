#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvist {

/// The lines of a text (as forEachLine takes them) in ascending order,
/// letter case ignored: lines compare as their upper-cased bytes, unsigned,
/// a line that begins a longer one first ('_' therefore sorts after the
/// letters and digits); equal lines keep their order. The lines are views
/// into the text, which must outlive this. One array entry per line is all
/// it keeps; while it sorts, it borrows room for half as many again.
class SortedLines {
 public:
  explicit SortedLines(std::string_view text);

  /// The number of lines the text has.
  std::size_t lineCount() const { return entries_.size(); }
  /// The line at this place of the order (below lineCount()).
  std::string_view line(std::size_t index) const {
    return text_.substr(entries_[index].start, entries_[index].length);
  }

 private:
  // The bytes of a line that its entry holds.
  static constexpr std::size_t kKeyBytes = 16;

  // A line to sort: where it stands in the text, and its first kKeyBytes
  // upper-cased bytes as two numbers (missing bytes count as 0), so that
  // nearly every comparison needs no memory access beyond the entries: a
  // listing's lines differ within their short names.
  struct Entry {
    std::uint64_t high;
    std::uint64_t low;
    std::size_t start;
    std::size_t length;
  };

  std::string_view text_;
  std::vector<Entry> entries_;
};

}  // namespace quorvist
