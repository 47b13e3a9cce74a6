#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvist {

/// The text of a DOS text file as the utilities see it: the bytes up to
/// the first Ctrl-Z (26), which ends a DOS text file. Nothing when the file
/// cannot be read.
std::optional<std::string> readDosText(const std::filesystem::path& path);

/// Hands each line of a text to `visit`, in order: each ends at LF, with a
/// CR before it dropped; a last line without a line end counts, an empty
/// text has no lines.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    visit(text.substr(start, end - start));
    start = next;
  }
}

/// The lines of a text, as forEachLine takes them.
std::vector<std::string_view> splitLines(std::string_view text);

/// The lines joined, each ended by CR LF.
std::string joinLines(const std::vector<std::string_view>& lines);

/// Creates or replaces the file with exactly these bytes; false when it
/// cannot be written.
bool writeBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quorvist
