// dir: lists the entries that file patterns name, bare (/b: one
// name per line, as the program's listings need) or in the long form.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <system_error>

#include "console/dos_path.h"
#include "console/text_ops.h"
#include "outside/builtin_command.h"
#include "outside/dos_file_pattern.h"

namespace fs = std::filesystem;

namespace quorvist {

namespace {

enum class Kinds { all, directories, files };

struct DirOptions {
  bool bare = false;
  Kinds kinds = Kinds::all;
};

// Reads the switches; false (after the DOS message) for one dir lacks.
// Entries always come in name order, letter case ignored: on Linux the
// disk order is no order at all, so /o:n only confirms it.
bool readSwitches(BuiltinContext& context, const std::vector<std::string>& switches, DirOptions& options) {
  for (const std::string& name : switches) {
    if (name == "B") {
      options.bare = true;
    } else if (name == "-B") {
      options.bare = false;
    } else if (name == "A" || name == "A:D" || name == "AD") {
      options.kinds = name == "A" ? Kinds::all : Kinds::directories;
    } else if (name == "A:-D" || name == "A-D") {
      options.kinds = Kinds::files;
    } else if (name != "P" && name != "-P" && name != "O" && name != "ON" && name != "O:N") {
      reportInvalidSwitch(context, name);
      return false;
    }
  }
  return true;
}

bool wanted(const FoundEntry& entry, Kinds kinds) {
  return kinds == Kinds::all || (kinds == Kinds::directories) == entry.directory;
}

// A pattern that names a directory itself lists that directory.
std::string listedPattern(const std::string& pattern) {
  if (pattern.empty()) return "*";
  if (hasWildcard(pattern)) return pattern;
  std::error_code error;
  return fs::is_directory(nativePath(pattern), error) ? pattern + "\\" : pattern;
}

// What a literal name lists: the directory's entries (".", "ROMS\\" and
// a directory's own name among them), or the one entry.
FoundEntries listedEntry(const std::string& name, DirectoryReadings* readings) {
  std::error_code error;
  if (!name.empty() && fs::is_directory(nativePath(name), error)) {
    return findEntries(name.ends_with('\\') ? name : name + "\\", readings);
  }
  return findNamedEntry(name);
}

std::string withThousands(std::uintmax_t number) {
  std::string digits = std::to_string(number);
  for (long at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(digits.begin() + at, ',');
  return digits;
}

std::string padLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : blanks(static_cast<long>(width - text.size())) + text;
}

// The long form's date and time, "12-22-26  11:54a" as DOS shows them.
std::string stampOf(const fs::path& path) {
  std::error_code error;
  const auto written = fs::last_write_time(path, error);
  if (error) return "";
  const time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  tm local{};
  localtime_r(&seconds, &local);
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100, hour, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
  return text;
}

struct Totals {
  std::uintmax_t files = 0;
  std::uintmax_t bytes = 0;
};

void listLong(BuiltinContext& context, const FoundEntry& entry, const fs::path& path, Totals& totals) {
  std::error_code error;
  std::string size = "<DIR>         ";
  if (!entry.directory) {
    const std::uintmax_t bytes = fs::file_size(path, error);
    size = padLeft(withThousands(error ? 0 : bytes), 14);
    ++totals.files;
    totals.bytes += error ? 0 : bytes;
  }
  std::string name = entry.name;
  if (name.size() < 24) name += blanks(static_cast<long>(24 - name.size()));
  context.output.line(name + size + "  " + stampOf(path));
}

void listPattern(BuiltinContext& context, const FoundEntries& found, const DirOptions& options,
                 const std::string& pattern) {
  if (options.bare) {
    for (const FoundEntry& entry : found.entries) context.output.line(entry.name);
    return;
  }
  std::error_code error;
  const fs::path directory = fs::absolute(found.pathOf(found.entries.front()), error).parent_path();
  context.output.line("");
  context.output.line(" Directory of " + (error ? pattern : directory.string()));
  context.output.line("");
  Totals totals;
  for (const FoundEntry& entry : found.entries) listLong(context, entry, found.pathOf(entry), totals);
  context.output.line(padLeft(std::to_string(totals.files), 9) + " file(s)" +
                      padLeft(withThousands(totals.bytes), 15) + " bytes");
}

}  // namespace

void runDir(BuiltinContext& context) {
  SplitArguments arguments = splitArguments(context.command);
  DirOptions options;
  if (!readSwitches(context, arguments.switches, options)) return;
  if (arguments.operands.empty()) {
    arguments.operands.emplace_back();
    arguments.literal.push_back(false);
  }

  bool anyFound = false;
  for (std::size_t i = 0; i < arguments.operands.size(); ++i) {
    const std::string& pattern = arguments.operands[i];
    FoundEntries found = arguments.literal[i] ? listedEntry(pattern, context.readings)
                                              : findEntries(listedPattern(pattern), context.readings);
    std::erase_if(found.entries,
                  [&options](const FoundEntry& entry) { return !wanted(entry, options.kinds); });
    if (found.entries.empty()) continue;
    anyFound = true;
    listPattern(context, found, options, pattern);
  }
  // DOS shows this on the screen itself: an empty listing stays empty.
  if (!anyFound) context.output.notice("File not found");
}

}  // namespace quorvist
