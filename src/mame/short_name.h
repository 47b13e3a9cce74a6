#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// The name in lower case when it is a MAME short name: 1 to
/// kLongestShortName characters of MAME's alphabet (letters, digits, '_'),
/// so that it is always one literal file name. Nothing otherwise.
std::optional<std::string> lowerShortName(std::string_view name);

}  // namespace quorvist
