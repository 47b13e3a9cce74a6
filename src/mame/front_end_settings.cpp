/*
 * Holds key and value pairs read from a text file and writes them back. Reading and setting apply
 * the same two alphabet checks, so nothing outside the alphabet enters the map.
 */
#include "mame/front_end_settings.h"

#include <algorithm>

#include "mame/own_file.h"

namespace quorvist {

namespace {

constexpr std::size_t kLongestLine = 1024;

bool isKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

bool isValue(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

FrontEndSettings FrontEndSettings::read(const std::filesystem::path& directory) {
  FrontEndSettings settings;
  bool damaged = false;
  const OwnFileReading reading =
      readOwnFileLines(directory / kFrontEndSettingsName, kLongestLine, [&](std::string_view line) {
        // The split is at the first equals sign: a=b=c gives key a and value b=c.
        const std::size_t equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : line.substr(equals + 1);
        // The insertion comes last so that only a well-formed line reaches the map; emplace
        // returns false for a key already there, which catches repeats.
        if (equals == std::string_view::npos || !isKey(key) || !isValue(value) ||
            !settings.values_.emplace(key, value).second) {
          damaged = true;
        }
      });
  // Good lines around a bad one are already in the map, so they must be cleared.
  if (damaged || !reading.whole) settings.values_.clear();
  return settings;
}

// The view points into the map's own string, so it must not outlive this object or a later set of
// that key.
std::optional<std::string_view> FrontEndSettings::value(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool FrontEndSettings::set(std::string_view key, std::string_view value) {
  if (!isKey(key) || !isValue(value)) return false;
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool FrontEndSettings::save(const std::filesystem::path& directory) const {
  std::string content;
  for (const auto& [key, value] : values_) {
    content += key;
    content += '=';
    content += value;
    content += '\n';
  }
  return replaceOwnFile(directory / kFrontEndSettingsName, content);
}

}  // namespace quorvist
