// The sort on any text: every line kept, in order by the upper-cased
// bytes.
#include <algorithm>
#include <string_view>

#include "console/text_ops.h"
#include "outside/line_sort.h"
#include "outside/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quorvist::SortedLines sorted(text);
  if (sorted.lineCount() != quorvist::splitLines(text).size()) abort();
  // True when a sorts strictly before b. Bytes compare as unsigned, so 0x80 comes after 'Z' even
  // where char is signed.
  const auto inOrder = [](std::string_view a, std::string_view b) {
    const std::string upperA = quorvist::upper(a);
    const std::string upperB = quorvist::upper(b);
    return std::lexicographical_compare(
        upperA.begin(), upperA.end(), upperB.begin(), upperB.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  };
  // Aborts only when a line sorts strictly before its predecessor, so "a" and "A" may stand in
  // either order. Starting at 1 leaves a single line without a pair to check.
  for (std::size_t i = 1; i < sorted.lineCount(); ++i) {
    if (inOrder(sorted.line(i), sorted.line(i - 1))) abort();
  }
  return 0;
}
