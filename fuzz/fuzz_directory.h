#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quorvist::fuzzing {

/// The fuzz target's private temporary directory, made the current
/// directory on first use and removed when the process exits. The paths
/// on the command line (corpus directories, inputs) are made absolute
/// before any change of directory, so relative ones still find their files.
const std::filesystem::path& scratchDirectory();

/// Writes the input as the named file in the scratch directory.
void writeInput(std::string_view name, const std::uint8_t* data, std::size_t size);

}  // namespace quorvist::fuzzing
