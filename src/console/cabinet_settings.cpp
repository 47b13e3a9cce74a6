#include "console/cabinet_settings.h"

#include <charconv>
#include <memory>

namespace quorvist {

namespace {

constexpr int kLongestMinutes = 24 * 60;

bool parseMinutes(std::string_view value, int& into) {
  int minutes = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), minutes);
  if (error != std::errc{} || end != value.data() + value.size() || minutes < 0 || minutes > kLongestMinutes)
    return false;
  into = minutes;
  return true;
}

bool parseQuitKey(std::string_view value, std::string& into) {
  if (value.size() == 1 && value[0] > ' ' && value[0] < 127) {
    into = std::string(value);
    return true;
  }
  if (value.size() == 2 && value[0] == '^' && value[1] >= 'A' && value[1] <= 'Z') {
    into = std::string(1, static_cast<char>(value[1] - 'A' + 1));
    return true;
  }
  return false;
}

void applySetting(CabinetSettings& settings, std::string_view name, std::string_view value) {
  if (name == "cabinet") {
    if (value == "on" || value == "off") settings.on = value == "on";
  } else if (name == "quit_key") {
    parseQuitKey(value, settings.quitKey);
  } else if (name == "attract_idle_minutes") {
    parseMinutes(value, settings.attractIdleMinutes);
  } else if (name == "attract_minutes") {
    int minutes = 0;
    if (parseMinutes(value, minutes) && minutes > 0) settings.attractRunMinutes = minutes;
  } else if (name == "dim_minutes") {
    parseMinutes(value, settings.dimMinutes);
  }
}

// The text without the blanks around it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The line without a comment: from a `#` at its start or after a blank on.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

CabinetSettings parseCabinetSettings(const std::vector<std::string>& lines) {
  CabinetSettings settings;
  for (const std::string& whole : lines) {
    const std::string_view line = withoutComment(whole);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    applySetting(settings, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
  }
  return settings;
}

std::vector<std::string> readStoreLines(FileStore& store, std::string_view dosName) {
  const std::unique_ptr<FileSource> source = store.openForReading(store.nameOf(dosName));
  if (!source) return {};
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while (source->read(buffer, sizeof buffer, got) && got > 0) text.append(buffer, got);
  return splitLines(text);
}

CabinetSettings readCabinetSettings(FileStore& store) {
  return parseCabinetSettings(readStoreLines(store, kCabinetSettingsFile));
}

}  // namespace quorvist
