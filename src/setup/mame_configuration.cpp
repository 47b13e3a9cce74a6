/*
 * Interprets the text that MAME prints about its configuration and its switches; it starts no
 * program itself. mameRomPaths looks on the disk to keep the entries that are directories, while
 * the switch functions work on text alone. The list from usageSwitches is what acceptsSwitch
 * expects, so a caller reads the usage text once and then tests any number of option lines against
 * it.
 */
#include "setup/mame_configuration.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace quorvist {

namespace {

// Short forms that -showusage does not list beside the long name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kShortForms{{{"-sr", "-samplerate"}}};

// The lines are views into the text and are valid only while it lives. A last line without a line
// feed counts, and a closing line feed adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string withHome(std::string_view entry, const std::string& home) {
  for (const std::string_view key : {std::string_view("$HOME"), std::string_view("~")}) {
    // The key must be a whole path component: with home "/h", "~/roms" becomes "/h/roms", but
    // "~other/roms" and "$HOMEDIR" stay as they are.
    if (entry.starts_with(key) && (entry.size() == key.size() || entry[key.size()] == '/')) {
      return home + std::string(entry.substr(key.size()));
    }
  }
  return std::string(entry);
}

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

bool listedSwitch(const std::vector<std::string>& listed, std::string_view name) {
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}

}  // namespace

std::optional<std::vector<std::string>> mameRomPaths(std::string_view showConfig, const std::string& home,
                                                     const std::filesystem::path& directory) {
  constexpr std::string_view kKey = "rompath";
  for (const std::string_view line : linesOf(showConfig)) {
    // A blank or tab must follow the key, so a longer option name that begins with it is not taken
    // for it.
    if (!line.starts_with(kKey) || line.size() == kKey.size() ||
        (line[kKey.size()] != ' ' && line[kKey.size()] != '\t')) {
      continue;
    }
    std::string_view value = trimmed(line.substr(kKey.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    std::vector<std::string> paths;
    while (!value.empty()) {
      const std::size_t end = value.find(';');
      const std::string entry = withHome(trimmed(value.substr(0, end)), home);
      value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
      std::error_code error;
      // An absolute entry replaces the directory in the join. An empty one would name the
      // directory itself, hence the first test. With the error code, an entry that cannot be
      // examined is dropped instead of throwing.
      if (!entry.empty() && std::filesystem::is_directory(directory / entry, error)) paths.push_back(entry);
    }
    // The first rompath line decides. The list may be empty, which differs from the nothing
    // returned when there is no such line.
    return paths;
  }
  return std::nullopt;
}

std::vector<std::string> usageSwitches(std::string_view showUsage) {
  std::vector<std::string> switches;
  for (const std::string_view line : linesOf(showUsage)) {
    // Starts behind the dash, so a lone "-" leaves end at 1 and is passed over.
    std::size_t end = 1;
    while (end < line.size() && isNameChar(line[end])) ++end;
    if (line.starts_with('-') && end > 1) switches.emplace_back(line.substr(0, end));
  }
  return switches;
}

bool acceptsSwitch(const std::vector<std::string>& listed, std::string_view optionLine) {
  // Cuts off the value or mark: "-sr/4800" gives "-sr" and "-video none" gives "-video".
  const std::string_view name = optionLine.substr(0, optionLine.find_first_of(" /!"));
  if (listedSwitch(listed, name)) return true;
  for (const auto& [shortForm, longForm] : kShortForms) {
    if (name == shortForm && listedSwitch(listed, longForm)) return true;
  }
  // Reached only when the name itself is not listed, so a listed switch that happens to begin with
  // "-no" is already accepted. "-nothrottle" is looked up as "-throttle".
  if (!name.starts_with("-no")) return false;
  std::string positive = "-";
  positive += name.substr(3);
  return listedSwitch(listed, positive);
}

}  // namespace quorvist
