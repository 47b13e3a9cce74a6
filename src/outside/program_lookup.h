#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvist {

/// True for the program names that mean MAME: "mame" and "mame.exe",
/// letter case ignored.
bool namesMame(std::string_view program);

/// The file that runs for an outside program's name, letter case ignored:
/// for MAME a regular executable file mame.exe or mame in the current
/// directory (as "./name"), else mame on PATH; for "pictview.exe" that
/// file in the current directory only. Nothing when there is none, and
/// for every other name.
std::optional<std::filesystem::path> findOutsideProgram(std::string_view program);

}  // namespace quorvist
