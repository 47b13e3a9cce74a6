/*
 * Reads, extends and replaces the program's small text files. Reading and appending open the name
 * without following links and then check the opened descriptor, so the check and the use concern
 * the same file. Replacing never opens the old file: it prepares a new one beside it and renames
 * that over the name. Failures come back as return values, not as exceptions of its own.
 */
#include "mame/own_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include "console/file_writing.h"
#include "outside/descriptor.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

constexpr std::size_t kPiece = 64 * 1024;
// Others may read the program's own files, never write them.
constexpr mode_t kOwnFileMode = 0644;

int openRetrying(const fs::path& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    // O_NOFOLLOW makes the open fail on a symbolic link at the name, and O_NONBLOCK keeps a FIFO
    // without a writer from blocking it.
    fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A regular file of this user's that no one else may write.
bool isOwnRegularFile(int fd, struct stat& status) {
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & S_IWOTH) == 0;
}

}  // namespace

OwnFileReading readOwnFileLines(const fs::path& path, std::size_t longest,
                                const std::function<void(std::string_view)>& line) {
  OwnFileReading reading;
  const Descriptor file(openRetrying(path, O_RDONLY));
  struct stat status {};
  if (!file.valid() || !isOwnRegularFile(file.get(), status)) return reading;

  std::string pending;
  pending.reserve(longest + 1);
  bool tooLong = false;
  std::array<char, kPiece> piece;
  for (;;) {
    const ssize_t got = ::read(file.get(), piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    // `found` stays false here, although lines before the error have already gone to the callback.
    if (got < 0) return reading;
    if (got == 0) break;
    std::string_view rest(piece.data(), static_cast<std::size_t>(got));
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view part = rest.substr(0, end);
      // With `longest` 128, 100 bytes held and a part of 30 make 130: the line is marked too long
      // and the rest of it skipped up to its LF. A CR counts towards the limit, as it is removed
      // only later.
      if (!tooLong && pending.size() + part.size() <= longest) {
        pending += part;
      } else {
        tooLong = true;
      }
      // No LF in this piece: what was gathered waits in `pending` for the next read.
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
      if (tooLong) {
        reading.whole = false;
      } else {
        std::string_view whole = pending;
        if (whole.ends_with('\r')) whole.remove_suffix(1);
        line(whole);
      }
      pending.clear();
      tooLong = false;
    }
  }
  if (!pending.empty() || tooLong) reading.whole = false;
  reading.found = true;
  return reading;
}

bool appendOwnFileLine(const fs::path& path, std::string_view line) {
  const Descriptor file(openRetrying(path, O_RDWR | O_APPEND | O_CREAT, kOwnFileMode));
  struct stat status {};
  if (!file.valid() || !isOwnRegularFile(file.get(), status) || status.st_nlink != 1) return false;
  char last = '\n';
  // Reading the last byte is why the file is opened O_RDWR. An empty file keeps the preset LF and
  // so gets no extra one in front.
  if (status.st_size > 0 && ::pread(file.get(), &last, 1, status.st_size - 1) != 1) return false;
  std::string whole;
  whole.reserve(line.size() + 2);
  if (last != '\n') whole.push_back('\n');
  whole.append(line);
  whole.push_back('\n');
  ssize_t written;
  do {
    // Line and LFs go out in a single call, since with O_APPEND each write lands at the end of the
    // file as it is then.
    written = ::write(file.get(), whole.data(), whole.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(whole.size());
}

bool replaceOwnFile(const fs::path& path, std::string_view content) {
  std::string fresh = path.string() + ".XXXXXX";
  // mkostemp puts the final name into `fresh` itself. Being in the same directory, the file can be
  // renamed without crossing file systems.
  const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The umask can be read only by setting it, so it is set to 0 and put back at once. It is needed
  // because fchmod, unlike open, does not apply it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // Synced before the rename, so that the name does not come to stand for content still unwritten
  // after a crash.
  bool good = writeAll(fd, content) && ::fchmod(fd, kOwnFileMode & ~mask) == 0 && ::fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is closed after a failed write too.
  good = ::close(fd) == 0 && good;
  good = good && ::rename(fresh.c_str(), path.c_str()) == 0;
  if (!good) ::unlink(fresh.c_str());
  return good;
}

}  // namespace quorvist
