#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mame/machine_facts.h"
#include "program/game_list.h"

namespace quorvist {

/// Which machines of the present sets the game panel lists, once MAME's
/// facts are known: every one MAME can run (ALL), only games (GAMES: no
/// BIOS set, no mechanical machine), or games with each parent's clones
/// folded under it (PARENTS). WORKING keeps only machines whose driver is
/// good or imperfect. Devices and other machines MAME refuses to run are
/// never listed.
enum class Scope : std::uint8_t { all, games, parents };

struct ScopeChoice {
  Scope scope = Scope::all;
  bool workingOnly = false;

  bool operator==(const ScopeChoice&) const = default;
};

/// ALL -> GAMES -> PARENTS -> ALL.
Scope nextScope(Scope scope);
/// "ALL", "GAMES", "PARENTS": the help line's and the settings file's word.
std::string_view scopeName(Scope scope);
std::optional<Scope> scopeNamed(std::string_view name);

/// One row the panel shows: the entry of the whole list, and for a parent
/// of the PARENTS scope how many of its clones are shown with it and
/// whether they stand below it now.
struct ScopeRow {
  int entry = 0;
  int clones = 0;
  bool unfolded = false;
  bool operator==(const ScopeRow&) const = default;
};

/// The facts of the whole list's entries, looked up once when the facts
/// arrive, so a change of scope is one pass over the entries.
class MachineScope {
 public:
  MachineScope() = default;
  /// Looks up every entry of `all` (numbered 1 to gameCount) in `facts`.
  MachineScope(const GameList& all, std::shared_ptr<const MachineFactsTable> facts);

  const MachineFactsTable* facts() const { return facts_.get(); }
  /// The facts of entry i of the whole list, if MAME knows its set.
  std::optional<MachineFacts> factsOf(int entry) const;
  /// The entry of the whole list holding the parent of entry i, 0 when i
  /// is no clone or its parent's set is absent.
  int parentEntry(int entry) const;
  /// The entries of the whole list that are clones of entry i, in the
  /// list's order.
  std::vector<int> cloneEntries(int entry) const;

  /// The rows shown for the choice, in the list's order; a parent's clones
  /// follow it when its short name is in `unfolded`. A clone stands on a
  /// row of its own where its parent is not shown.
  std::vector<ScopeRow> rows(ScopeChoice choice, const std::set<std::string, std::less<>>& unfolded) const;

 private:
  bool runnable(int entry) const;
  bool passes(int entry, ScopeChoice choice) const;

  std::shared_ptr<const MachineFactsTable> facts_;
  std::vector<std::int32_t> machine_;  // per entry: the table's machine, -1 when unknown
  std::vector<std::int32_t> parent_;   // per entry: the parent's entry, 0 when none is present
  std::vector<std::vector<std::int32_t>> clones_;
  std::vector<std::string> names_;  // per entry: the short name, lower-case
};

/// The game panel's list once facts are known: the whole list is kept
/// here while `Program::games` holds the rows shown.
struct ScopedList {
  GameList whole;
  MachineScope machines;  ///< facts() null until facts were applied
  ScopeChoice choice;
  std::set<std::string, std::less<>> unfolded;  ///< parents' short names, lower-case
  std::vector<ScopeRow> rows;                   ///< shown entry i is rows[i - 1]

  /// The entry of the whole list that shown entry i stands for, 0 outside.
  int wholeEntry(int shown) const {
    return shown >= 1 && static_cast<std::size_t>(shown) <= rows.size()
               ? rows[static_cast<std::size_t>(shown) - 1].entry
               : 0;
  }
};

/// The list of the rows' entries, numbered from 1, each with its fold
/// counts, for the list component, type-ahead and drawing.
GameList shownList(const GameList& all, const std::vector<ScopeRow>& rows);

}  // namespace quorvist
