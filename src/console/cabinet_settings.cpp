/*
 * Reads the cabinet settings by name and splits a stored file into lines. parseCabinetSettings
 * starts from the defaults, and its helpers write to their target only once the whole value has
 * passed, so a bad value leaves the default standing. readStoreLines works apart from it,
 * gathering the file in blocks before the split.
 */
#include "console/cabinet_settings.h"

#include <charconv>
#include <memory>

namespace quorvist {

namespace {

constexpr int kLongestMinutes = 24 * 60;

bool parseMinutes(std::string_view value, int& into) {
  int minutes = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), minutes);
  // The end test refuses trailing text: "15" and "1440" pass, "15m", "-1" and "1441" do not.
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
    // Stores the control character itself: "^A" becomes 1, "^Z" 26.
    into = std::string(1, static_cast<char>(value[1] - 'A' + 1));
    return true;
  }
  return false;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // A closing newline adds no empty line, but one in between counts: "a\n\nb\n" gives "a", ""
    // and "b".
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

CabinetSettings parseCabinetSettings(const SettingValue& valueOf) {
  CabinetSettings settings;
  if (const auto on = valueOf("cabinet"); on == "on" || on == "off") settings.on = on == "on";
  if (const auto key = valueOf("cabinet.quit_key")) parseQuitKey(*key, settings.quitKey);
  if (const auto idle = valueOf("cabinet.attract_idle_minutes"))
    parseMinutes(*idle, settings.attractIdleMinutes);
  // Goes through a local because 0 parses but must not replace the default run time.
  int runMinutes = 0;
  if (const auto run = valueOf("cabinet.attract_minutes");
      run && parseMinutes(*run, runMinutes) && runMinutes > 0)
    settings.attractRunMinutes = runMinutes;
  if (const auto dim = valueOf("cabinet.dim_minutes")) parseMinutes(*dim, settings.dimMinutes);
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

}  // namespace quorvist
