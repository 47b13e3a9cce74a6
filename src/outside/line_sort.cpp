#include "outside/line_sort.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "console/text_ops.h"
#include "outside/text_lines.h"

namespace quorvist {

namespace {

// Every LF ends a line, and so does the end of a text without one. One
// search per line: a count byte by byte takes several times as long.
std::size_t countLines(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string_view::npos ? text.size() : end + 1;
  }
  return lines;
}

// Eight bytes as one number, the first the most significant, with a-z
// upper-cased in all eight at once: bytes of 0x80 and above are left out
// of the letter test, and a letter's 0x20 is taken off without a borrow.
std::uint64_t upperWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  const std::uint64_t low = word & ~kHighBits;
  const std::uint64_t fromA = low + (0x80 - 'a') * kOnes;
  const std::uint64_t beyondZ = low + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t letters = fromA & ~beyondZ & ~word & kHighBits;
  return word - (letters >> 2);
}

}  // namespace

SortedLines::SortedLines(std::string_view text) : text_(text) {
  // Reserved exactly, so the array is never copied while it grows.
  entries_.reserve(countLines(text));
  forEachLine(text, [this, text](std::string_view line) {
    // A line shorter than the key is filled with 0 bytes.
    char filled[kKeyBytes] = {};
    const char* key = line.data();
    if (line.size() < kKeyBytes) key = static_cast<const char*>(std::memcpy(filled, key, line.size()));
    entries_.push_back({upperWord(key), upperWord(key + 8),
                        static_cast<std::size_t>(line.data() - text.data()), line.size()});
  });
  // A listing comes nearly in order already, which a merge sort runs
  // through far quicker than a quicksort. Lines with equal keys agree in
  // their first kKeyBytes bytes (a shorter line's filling included, and
  // then their lengths decide), so the rest is compared from there on.
  std::stable_sort(entries_.begin(), entries_.end(), [text](const Entry& a, const Entry& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return compareIgnoringCase(text.substr(a.start, a.length), text.substr(b.start, b.length), kKeyBytes) < 0;
  });
}

}  // namespace quorvist
