#pragma once

#include <string_view>
#include <vector>

namespace quorvist {

/// The lines of the text (as splitLines takes them) in ascending order,
/// letter case ignored: lines compare as their upper-cased bytes, unsigned,
/// a line that begins a longer one first ('_' therefore sorts after the
/// letters and digits); equal lines keep their order. The lines are views
/// into the text.
std::vector<std::string_view> sortedLines(std::string_view text);

}  // namespace quorvist
