#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvist {

/// A regular executable file of this name in the current directory, its
/// name found with letter case ignored, as "./name" (a path exec does not
/// search for); nothing when there is none.
std::optional<std::filesystem::path> programInCurrentDirectory(std::string_view name);

/// The first regular executable file of this name in the directories of a
/// search list as PATH holds it (entries separated by ':'; an empty entry,
/// which would mean the current directory, is passed over); nothing when
/// none has it.
std::optional<std::filesystem::path> programOnSearchPath(std::string_view name, std::string_view searchPath);

/// The file that runs for an outside program's name that the interpreter
/// knows itself, letter case ignored: "pictview.exe" in the current
/// directory only. Nothing when there is none, and for every other name.
std::optional<std::filesystem::path> findOutsideProgram(std::string_view program);

}  // namespace quorvist
