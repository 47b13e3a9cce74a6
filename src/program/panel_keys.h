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
/// key that moves a list (Down, Up, PgDn, PgUp, Home, End).
struct KeyMatch {
  enum class Kind { extended, ordinary, letterOrDigit, listMove };
  Kind kind;
  int code = 0;

  bool matches(const std::string& key) const;
};

constexpr KeyMatch extendedKey(int scanCode) { return {KeyMatch::Kind::extended, scanCode}; }
constexpr KeyMatch ordinaryKey(char c) { return {KeyMatch::Kind::ordinary, static_cast<unsigned char>(c)}; }
constexpr KeyMatch letterOrDigit() { return {KeyMatch::Kind::letterOrDigit, 0}; }
constexpr KeyMatch listMoveKey() { return {KeyMatch::Kind::listMove, 0}; }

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

/// One row of a panel's key table: the key, its effect, and its line in the
/// help block (empty for a key the block does not name). A new key is one
/// row; the help block is drawn from the same rows. A line with a `row`
/// stands at that row of the right-hand column, below the block, and only
/// while its `shown` text is not empty (the column there is left alone
/// otherwise).
struct KeyRow {
  KeyMatch key;
  KeyEffect effect;
  std::string_view help = {};
  HelpShown shown = nullptr;
  int row = 0;
};

/// The first row of the table that answers the key, or null.
const KeyRow* findKeyRow(std::span<const KeyRow> table, const std::string& key);

/// The help block of the right-hand column in white: the heading, an empty
/// row, then the help lines of the table's rows in their order from the
/// third row on, except the last, which stands on the block's bottom row;
/// the rows between are emptied.
void drawHelpBlock(Program& program, std::string_view heading, std::span<const KeyRow> table);

}  // namespace quorvist
