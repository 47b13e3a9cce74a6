#include "outside/text_lines.h"

#include <unistd.h>

#include <fstream>

#include "console/file_writing.h"

namespace quorvist {

namespace {

constexpr char kEndOfFile = 26;

}  // namespace

std::optional<std::string> readDosText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), size)) return std::nullopt;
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
  const int fd = openFileForWriting(path);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes);
  return ::close(fd) == 0 && written;
}

}  // namespace quorvist
