/*
 * Reads DOS text whole into memory, cuts it into lines, joins lines again and writes bytes back to
 * a file. The lines are views, so the text they were split from must outlive them and stay
 * unchanged until they have been joined or dropped.
 */
#include "outside/text_lines.h"

#include <unistd.h>

#include <cerrno>

#include "console/file_writing.h"
#include "console/regular_file.h"

namespace quorvist {

namespace {

constexpr char kEndOfFile = 26;

}  // namespace

std::optional<std::string> readDosText(const std::filesystem::path& path) {
  struct stat status {};
  const int fd = openRegularFile(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC, 0, &status);
  if (fd < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  bool readable = true;
  std::size_t done = 0;
  while (readable && done < text.size()) {
    const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 before the expected size is reached means the file became shorter after its size
    // was taken; that counts as unreadable, not as a short text.
    readable = got > 0;
    if (readable) done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (!readable) return std::nullopt;
  if (auto end = text.find(kEndOfFile); end != std::string::npos) text.resize(end);
  return text;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::string joinLines(const std::vector<std::string_view>& lines) {
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size() + 2;
  std::string joined;
  joined.reserve(size);
  for (std::string_view line : lines) {
    joined += line;
    joined += "\r\n";
  }
  return joined;
}

bool writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  FileWriter file(path);
  if (!file.opened()) return false;
  const bool written = file.write(bytes);
  // The close stands first so that it also runs after a failed write; either failure gives false.
  return file.close() && written;
}

}  // namespace quorvist
