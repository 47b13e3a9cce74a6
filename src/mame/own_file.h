#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace quorvist {

/// The files the program keeps of its own in the MAME directory (the play
/// log, the favourites, the front-end settings): small text files of
/// LF-ended lines that no other program is meant to write.
///
/// A file is read only when it is a regular file of this user's without
/// write permission for others; a symbolic link, a FIFO (never waited
/// for), a device or a directory at the name reads as no file. Nothing here ever writes through a
/// symbolic link or into a file with other hard links.

/// How a reading went.
struct OwnFileReading {
  bool found = false;  ///< the file was there and was read to its end
  bool whole = true;   ///< no line was left out for being too long or unended
};

/// Calls `line` with each whole line of the file, without its LF (and a CR
/// before it), in file order. A line longer than `longest` bytes and a last
/// line without its LF (a torn write) are left out; no more than `longest`
/// bytes of a line are ever held.
OwnFileReading readOwnFileLines(const std::filesystem::path& path, std::size_t longest,
                                const std::function<void(std::string_view)>& line);

/// Appends `line` (which must hold no LF) and an LF to the file, creating
/// it when it is missing (mode 0644 less the umask), with one write() of O_APPEND: each line in the
/// file is whole or absent. When the file's last line lacks its LF, an LF
/// goes in front, so that a torn line never takes the new one with it.
/// False, with nothing written, when the name holds anything but a regular
/// file of this user's with one link, or the file cannot be opened or
/// written (a read-only directory, a full disk).
bool appendOwnFileLine(const std::filesystem::path& path, std::string_view line);

/// Puts a file with `content` in the name's place in one step: a fresh
/// file (mkstemp) in the same directory is written, synced and renamed
/// over the name. What stood at the name (a link, a hard link) is replaced,
/// never written into; a failure on the way leaves it as it was. The new
/// file gets mode 0644 less the umask. False on failure, with the fresh
/// file removed.
bool replaceOwnFile(const std::filesystem::path& path, std::string_view content);

}  // namespace quorvist
