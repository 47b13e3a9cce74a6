#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

/// The entries of the "rompath" line of MAME's -showconfig output, in
/// order, with "$HOME" (and "~") at their start replaced by `home`, kept
/// only where they are existing directories (relative ones below
/// `directory`). Nothing when the output holds no rompath line: it is not
/// MAME's configuration.
std::optional<std::vector<std::string>> mameRomPaths(std::string_view showConfig, const std::string& home,
                                                     const std::filesystem::path& directory);

/// The switches that MAME's -showusage output lists ("-window", ...), one
/// per line that begins with "-" and a name.
std::vector<std::string> usageSwitches(std::string_view showUsage);

/// True when MAME accepts the switch of an option-file line ("-sr/4800",
/// "-listroms!", "-video none"): its first word is listed, or is a listed
/// switch's short form, or "-no" before a listed boolean switch.
bool acceptsSwitch(const std::vector<std::string>& listed, std::string_view optionLine);

}  // namespace quorvist
