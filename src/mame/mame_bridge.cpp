/*
 * Decides from a version text whether MAME needs to be told its directory layout, builds the
 * switches that do so, and tells whether a run would lack a display. The version check scans for
 * the first usable major.minor pair; the switch list is put together from the ROM paths and the
 * folder table.
 */
#include "mame/mame_bridge.h"

#include <cstdlib>

#include "console/dos_path.h"

namespace quorvist {

namespace {

constexpr long kFirstBridgedMinor = 200;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of digits at `at`, read into `value`; 0 when there are none.
std::size_t readNumber(std::string_view text, std::size_t at, long& value) {
  // Stops once the value reaches 100000, so it never exceeds 999999 and cannot overflow a long.
  std::size_t end = at;
  value = 0;
  while (end < text.size() && isDigit(text[end]) && value < 100000) {
    value = value * 10 + (text[end] - '0');
    ++end;
  }
  return end - at;
}

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

// The version is the first "major.minor" in the text that begins a word or
// follows a "v" ("MAME v0.251", "0.37b5").
bool mameNeedsBridge(std::string_view mameVersion) {
  for (std::size_t at = 0; at < mameVersion.size(); ++at) {
    if (!isDigit(mameVersion[at])) continue;
    const bool wordStart = at == 0 || mameVersion[at - 1] == ' ' ||
                           ((mameVersion[at - 1] == 'v' || mameVersion[at - 1] == 'V') &&
                            (at == 1 || mameVersion[at - 2] == ' '));
    long major = 0;
    long minor = 0;
    const std::size_t majorDigits = readNumber(mameVersion, at, major);
    const std::size_t dot = at + majorDigits;
    // In "MAME v0.251" the 0 follows a v after a space, the dot comes next and the minor is 251,
    // so the result is true; "0.37b5" gives 37 and false.
    if (!wordStart || dot >= mameVersion.size() || mameVersion[dot] != '.' ||
        readNumber(mameVersion, dot + 1, minor) == 0) {
      // Resumes after the digits just read, so the tail of a rejected number is not tried as a new
      // one.
      at = dot;
      continue;
    }
    return major > 0 || minor >= kFirstBridgedMinor;
  }
  return false;
}

std::vector<std::string> bridgeSwitches(std::span<const std::string> romPaths) {
  std::string searched = ".";
  for (const std::string& entry : romPaths) {
    // The separator goes in before each path, after the leading ".", so skipped empty entries
    // leave no stray ";".
    if (!entry.empty()) (searched += ';') += nativePath(entry).string();
  }
  std::vector<std::string> switches = {"-rompath", searched};
  for (const BridgeFolder& folder : kBridgeFolders)
    switches.insert(switches.end(), {folder.switchText, folder.folder});
  switches.insert(switches.end(), {"-snapname", "%g/%i", "-homepath", ".", "-plugin", kHiscoreFolder});
  return switches;
}

bool runsWithoutDisplay(const std::vector<std::string>& arguments) {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return false;
  // Stopping one short keeps the look at the following argument in range, also for an empty list.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "-video" && arguments[i + 1] == "none") return false;
  }
  return true;
}

}  // namespace quorvist
