#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvist::fuzzing {

/// Makes a private temporary directory the current directory (once per
/// process) and writes the input there as the named file.
void writeInput(std::string_view name, const std::uint8_t* data, std::size_t size);

}  // namespace quorvist::fuzzing
