#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "console/fatal_error.h"

namespace quorvist {

/// The failure of a write the program cannot go on without, naming the
/// file and errno's cause: writeFailure("create", "output.txt") is
/// "cannot create output.txt: No space left on device".
FatalError writeFailure(std::string_view action, const std::filesystem::path& path);

/// A file being written. It is opened for writing, created (mode 0666
/// less the umask) or written over, close-on-exec, never waiting in the
/// open. A symbolic link standing at the name is never followed: it is
/// removed and a regular file is made in its place, what it pointed to
/// untouched. A file with other names (a hard link) is not written over
/// either: a new file of its mode is renamed into its place. Anything but
/// a regular file (a FIFO, a device, a directory) is refused.
///
/// An old file's bytes are written over and whatever is left of them is
/// cut off when the file is closed (by close() or at the end of its life),
/// so the file then holds exactly what was written. It is not emptied
/// first: ext4 takes a file emptied and written again as one being
/// replaced and writes it to the disk at close, and its pages would be
/// dropped only to be made again.
class FileWriter {
 public:
  /// Not opened.
  FileWriter() = default;
  /// Check opened(); errno tells why it failed.
  explicit FileWriter(const std::filesystem::path& path);
  ~FileWriter();
  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&& other) noexcept;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  bool opened() const { return fd_ >= 0; }
  /// All the bytes, retrying after interruptions; false when a write fails.
  bool write(std::string_view bytes) const;
  /// Cuts off what is left of the old bytes and closes the file; false,
  /// with errno set, when either fails. Nothing happens when not opened.
  bool close();

 private:
  int fd_ = -1;
  off_t oldSize_ = 0;
};

/// Writes all the bytes to the descriptor, retrying after interruptions;
/// false when a write fails.
bool writeAll(int fd, std::string_view bytes);

/// Replaces the file `name` with `content` in one step: a unique temporary
/// file (mkstemp) in the same directory is written, synced to disk and
/// renamed over it, so a failure on the way leaves the old file whole.
/// When `name` is a symbolic link the file it leads to is replaced and the
/// link stays. The new file keeps the mode of the file it replaces (a new
/// one gets 0666 less the umask). A file without any write permission is
/// left alone (false, errno EACCES); a file in a directory the user cannot
/// write is written into in place instead. False on failure, with the
/// temporary file removed and errno telling why.
bool replaceFileAtomically(const std::filesystem::path& name, std::string_view content);

}  // namespace quorvist
