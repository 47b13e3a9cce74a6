#include "outside/line_sort.h"

#include <algorithm>

#include "console/text_ops.h"
#include "outside/text_lines.h"

namespace quorvist {

namespace {

// Every LF ends a line, and so does the end of a text without one.
std::size_t countLines(std::string_view text) {
  const auto ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (text.empty() || text.back() == '\n' ? 0 : 1);
}

}  // namespace

SortedLines::SortedLines(std::string_view text) : text_(text) {
  // Reserved exactly, so the array is never copied while it grows.
  entries_.reserve(countLines(text));
  forEachLine(text, [this, text](std::string_view line) {
    entries_.push_back({upperPrefix(line), static_cast<std::size_t>(line.data() - text.data()), line.size()});
  });
  // Equal lines are ordered by where they stand, which makes the order
  // total: the quicker unstable sort then gives the stable result. Lines
  // with equal prefixes agree in their first eight bytes (a shorter line's
  // filling included, and then their lengths decide), so the rest is
  // compared from the ninth byte on.
  std::sort(entries_.begin(), entries_.end(), [text](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int order =
        compareIgnoringCase(text.substr(a.start, a.length), text.substr(b.start, b.length), sizeof a.prefix);
    return order != 0 ? order < 0 : a.start < b.start;
  });
}

}  // namespace quorvist
