#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvist {

/// MAME's history file (history.xml of the history DAT): entries, each
/// naming its systems and holding their history text,
///   <history><entry><systems><system name="pacman"/>...</systems>
///   <text>...</text></entry>...</history>
/// The file is streamed through expat and only the entry being read is
/// held, so a file of tens of megabytes costs a few kilobytes.

/// Where a MAME directory keeps it: history/history.xml, else
/// dats/history.xml (relative to `directory`); nothing when neither is a
/// regular file.
std::optional<std::filesystem::path> historyFileIn(const std::filesystem::path& directory);

/// The text of the first entry that names `system` (a short name, a
/// literal, letter case ignored), in UTF-8 as the file holds it; nothing
/// when no entry names it or the file cannot be read. A file that is not
/// well-formed, or declares entities, gives what was found before.
std::optional<std::string> historyText(const std::filesystem::path& file, std::string_view system);

}  // namespace quorvist
