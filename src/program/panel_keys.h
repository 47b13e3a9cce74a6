#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/step.h"

namespace quorvist {

struct Program;

/// Which key texts a row of a panel's key table answers: one extended key
/// by its scan code, one ordinary character, any letter or digit, or any
/// key that moves a list (Down, Up, PgDn, PgUp, Home, End), or any
/// ordinary character that is not a control character (a text being typed).
struct KeyMatch {
  enum class Kind { extended, ordinary, letterOrDigit, listMove, printable };
  Kind kind;
  int code = 0;

  bool matches(const std::string& key) const;
};

constexpr KeyMatch extendedKey(int scanCode) { return {KeyMatch::Kind::extended, scanCode}; }
constexpr KeyMatch ordinaryKey(char c) { return {KeyMatch::Kind::ordinary, static_cast<unsigned char>(c)}; }
constexpr KeyMatch letterOrDigit() { return {KeyMatch::Kind::letterOrDigit, 0}; }
constexpr KeyMatch listMoveKey() { return {KeyMatch::Kind::listMove, 0}; }
constexpr KeyMatch printableKey() { return {KeyMatch::Kind::printable, 0}; }

/// What a key does: the step that takes over, or nothing when the panel
/// goes on taking keys.
using KeyEffect = std::optional<Step> (*)(Program& program, const std::string& key);

/// An effect that only hands over to `next`.
template <Step next>
std::optional<Step> goTo(Program&, const std::string&) {
  return next;
}

/// Enter in either panel: the screen reset, then the launch.
std::optional<Step> launchFromPanel(Program& program, const std::string& key);

/// A help line that depends on the program: the line as the block shows it.
using HelpShown = std::string (*)(const Program& program, std::string_view help);

/// Whether a row answers its key in the program as it stands (a key that
/// acts only in some settings).
using KeyCondition = bool (*)(const Program& program);

/// One row of a panel's key table: the key, its effect, its line in the
/// help block (empty for a key the block does not name), and the condition
/// under which it answers (none: always; a row that does not answer leaves
/// the key to the rows below it). A new key is one row; the help block is
/// drawn from the same rows. A line with a `row` of its own stands at that
/// row of the right-hand column, below the block, and is written only when
/// its `shown` gives a text.
struct KeyRow {
  KeyMatch key;
  KeyEffect effect;
  std::string_view help = {};
  HelpShown shown = nullptr;
  int row = 0;
  KeyCondition answers = nullptr;
};

/// The first row of the table that answers the key, or null.
const KeyRow* findKeyRow(std::span<const KeyRow> table, const Program& program, const std::string& key);

/// The help block of the right-hand column in white: the heading, an empty
/// row, then the help lines of the table's rows in their order from the
/// third row on, except the last, which stands on the block's bottom row;
/// the rows between are emptied. Then the lines that have a row of their own.
void drawHelpBlock(Program& program, std::string_view heading, std::span<const KeyRow> table);
/// Blanks the lines below the block that the table's rows show, when the
/// panel is left for one that does not draw them.
void clearLinesBelowBlock(Program& program, std::span<const KeyRow> table);

}  // namespace quorvist
