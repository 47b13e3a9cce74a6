/*
 * Turns one machine's facts into screen text: a short comma-separated line, a page of labelled
 * lines, and text wrapped to a width. infoLine joins what infoFields collects, while factLines
 * builds its own list and keeps a line even for a value that is missing. Both share the small
 * formatters for controls, driver status and orientation. Descriptions, manufacturers and control
 * names go through screenText before anything is measured or cut, because widths are counted in
 * bytes and CP437 takes one byte per column.
 */
#include "program/machine_info.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"

namespace quorvist {

namespace {

std::string screenText(std::string_view utf8) { return utf8ToCp437(utf8); }

// Empty ways and a button count of 0 drop their parts, so a type "joy" with neither stays plain
// "joy".
std::string controlText(const MachineControl& control) {
  std::string text = control.type;
  if (!control.ways.empty()) text += " " + control.ways + "-way";
  if (control.buttons > 0)
    text += " " + std::to_string(control.buttons) + (control.buttons == 1 ? " button" : " buttons");
  return text;
}

std::string playersText(int players) { return std::to_string(players) + "P"; }

// Quarter turns either way, 90 and 270, are upright; 0, 180 and other values count as horizontal.
std::string orientationText(int rotation) {
  return rotation == 90 || rotation == 270 ? "vertical" : "horizontal";
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

std::string saveStateText(SaveState state) {
  switch (state) {
    case SaveState::supported:
      return "supported";
    case SaveState::unsupported:
      return "unsupported";
    case SaveState::unknown:
      break;
  }
  return "unknown";
}

}  // namespace

std::string statusText(DriverStatus status) {
  switch (status) {
    case DriverStatus::good:
      return "good";
    case DriverStatus::imperfect:
      return "imperfect";
    case DriverStatus::preliminary:
      return "preliminary";
    case DriverStatus::unknown:
      break;
  }
  return "unknown";
}

std::string controlsText(const MachineFacts& machine) {
  std::string text;
  for (std::size_t i = 0; i < machine.controlCount(); ++i) {
    if (!text.empty()) text += " + ";
    text += controlText(machine.control(i));
  }
  return screenText(text);
}

std::vector<std::string> infoFields(const MachineFacts& machine) {
  std::vector<std::string> fields;
  const auto add = [&fields](std::string field) {
    if (!field.empty()) fields.push_back(std::move(field));
  };
  add(screenText(machine.year()));
  add(screenText(machine.manufacturer()));
  if (machine.players() > 0) add(playersText(machine.players()));
  if (machine.controlCount() > 0) {
    // At least one control exists here, so the unsigned subtraction cannot wrap; three controls
    // give the first and " + 2 more".
    const std::size_t more = machine.controlCount() - 1;
    add(screenText(controlText(machine.control(0))) +
        (more > 0 ? " + " + std::to_string(more) + " more" : ""));
  }
  if (machine.status() != DriverStatus::unknown) add(statusText(machine.status()));
  if (const auto rotation = machine.rotation()) add(orientationText(*rotation));
  if (!machine.cloneOf().empty()) add("clone of " + std::string(machine.cloneOf()));
  return fields;
}

std::string infoLine(const MachineFacts& machine, std::size_t width) {
  std::string line;
  for (const std::string& field : infoFields(machine)) {
    if (line.empty()) {
      line = field.substr(0, width);
      continue;
    }
    // The 2 is the ", " separator. At width 15, "1980", "Namco" and "2P" grow the line to 4, 11
    // and 15 and all fit; at width 14 it ends after "Namco", even if a later field were shorter.
    if (line.size() + 2 + field.size() > width) break;
    line += ", " + field;
  }
  return line;
}

std::vector<std::string> factLines(const MachineFacts& machine) {
  std::vector<std::string> lines;
  // An empty value becomes "-", whereas a count of 0 arrives as the text "0" and is shown as such.
  const auto add = [&lines](std::string_view label, const std::string& value) {
    lines.push_back(std::string(label) + ": " + (value.empty() ? "-" : value));
  };
  add("Name", std::string(machine.name()));
  add("Description", screenText(machine.description()));
  add("Year", screenText(machine.year()));
  add("Manufacturer", screenText(machine.manufacturer()));
  add("Source file", screenText(machine.sourceFile()));
  add("Players", std::to_string(machine.players()));
  add("Coins", std::to_string(machine.coins()));
  add("Controls", controlsText(machine));
  add("Driver", statusText(machine.status()));
  add("Emulation", statusText(machine.emulation()));
  add("Save state", saveStateText(machine.saveState()));
  const auto rotation = machine.rotation();
  // The screen count appears only with a known rotation: 90 and one screen give "vertical (90
  // degrees), 1 screen".
  add("Screen", rotation ? orientationText(*rotation) + " (" + std::to_string(*rotation) + " degrees), " +
                               std::to_string(machine.screens()) +
                               (machine.screens() == 1 ? " screen" : " screens")
                         : std::string("none"));
  add("Needs a CHD", yesNo(machine.needsChd()));
  add("BIOS", yesNo(machine.isBios()));
  add("Mechanical", yesNo(machine.isMechanical()));
  add("ROMs of", std::string(machine.romOf()));
  return lines;
}

// The width must be at least 1: a cut of 0 would take nothing off the paragraph and the inner loop
// would not end.
std::vector<std::string> wrappedLines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Equality lets the empty piece after a final line end through, so "a\n" gives "a" and an empty
  // line, and an empty text gives one empty line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph(text.data() + start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // The body runs once even for an empty paragraph, which keeps blank lines.
    do {
      std::size_t cut = paragraph.size();
      if (cut > width) {
        // The search includes index width itself, so a word ending exactly at the edge stays
        // whole. At width 3, "abc defg" is cut at blank 3 into "abc", then "defg" has no blank and
        // splits into "def" and "g".
        const std::size_t blank = paragraph.rfind(' ', width);
        cut = blank == std::string_view::npos || blank == 0 ? width : blank;
      }
      lines.emplace_back(paragraph.substr(0, cut));
      paragraph.remove_prefix(cut);
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
    } while (!paragraph.empty());
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace quorvist
