/*
 * Drives a panel from a table of key rows: the same rows find the effect of a key and supply the
 * help text. findKeyRow tests a key against each row's KeyMatch and condition, and the caller gets
 * the row back to run its effect. drawHelpBlock and clearLinesBelowBlock walk the table for its
 * help lines, splitting them by whether a row has a screen position of its own.
 */
#include "program/panel_keys.h"

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/text_ops.h"
#include "program/panel_drawing.h"
#include "program/program.h"
#include "program/screen_regions.h"

namespace quorvist {

namespace {

// The help block's rows below its heading and the empty row under it.
constexpr std::size_t kKeyLines = 8;

bool isLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isListMove(int scanCode) {
  for (const int move : {keys::kDown, keys::kUp, keys::kPgDn, keys::kPgUp, keys::kHome, keys::kEnd}) {
    if (scanCode == move) return true;
  }
  return false;
}

}  // namespace

std::optional<Step> launchFromPanel(Program& program, const std::string&) {
  resetScreen(program);
  return Step::launchGame;
}

bool KeyMatch::matches(const std::string& key) const {
  switch (kind) {
    case Kind::extended:
      // An extended key is a NUL followed by its scan code; the unsigned cast keeps codes above
      // 127 from turning negative.
      return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == code;
    case Kind::ordinary:
      return key.size() == 1 && static_cast<unsigned char>(key[0]) == code;
    case Kind::letterOrDigit:
      return key.size() == 1 && isLetterOrDigit(key[0]);
    case Kind::listMove:
      return keys::isExtended(key) && isListMove(keys::scanCode(key));
    case Kind::printable:
      // Bytes from 128 up count as printable, since the cast makes them positive; 127 is excluded.
      return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
  }
  return false;
}

const KeyRow* findKeyRow(std::span<const KeyRow> table, const Program& program, const std::string& key) {
  for (const KeyRow& row : table) {
    // The first match wins, so a specific key must stand above a general row such as printable,
    // unless its condition is meant to let the key fall through.
    if (row.key.matches(key) && (row.answers == nullptr || row.answers(program))) return &row;
  }
  return nullptr;
}

void drawHelpBlock(Program& program, std::string_view heading, std::span<const KeyRow> table) {
  std::vector<std::string> lines;
  for (const KeyRow& row : table) {
    if (!row.help.empty() && row.row == 0)
      lines.push_back(row.shown ? row.shown(program, row.help) : std::string(row.help));
  }
  Screen& screen = program.screen;
  screen.setColour(15, 0);
  screen.printAt(kWindowTopRow, kHelpColumn, heading);
  screen.printAt(kWindowTopRow + 1, kHelpColumn, blanks(kHelpWidth));
  for (std::size_t i = 0; i < kKeyLines; ++i) {
    std::string line = blanks(kHelpWidth);
    // Three lines fill rows 0 and 1 and bottom row 7, with 2 to 6 blanked. Of ten lines, the first
    // seven and the last are drawn.
    if (i + 1 == kKeyLines && !lines.empty()) {
      line = lines.back();
    } else if (i + 1 < lines.size()) {
      line = lines[i];
    }
    screen.printAt(kWindowTopRow + 2 + static_cast<int>(i), kHelpColumn, line);
  }
  for (const KeyRow& row : table) {
    if (row.row == 0) continue;
    const std::string line = row.shown ? row.shown(program, row.help) : std::string(row.help);
    if (!line.empty()) screen.printAt(row.row, kHelpColumn, line);
  }
}

// The texts are worked out afresh, so call this before changing the state they depend on: a line
// whose text is now empty is not blanked.
void clearLinesBelowBlock(Program& program, std::span<const KeyRow> table) {
  for (const KeyRow& row : table) {
    if (row.row == 0) continue;
    const std::string line = row.shown ? row.shown(program, row.help) : std::string(row.help);
    if (!line.empty()) program.screen.printAt(row.row, kHelpColumn, blanks(kHelpWidth));
  }
}

}  // namespace quorvist
