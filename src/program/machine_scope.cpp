/*
 * Decides which entries of the whole game list are shown for a chosen scope, and builds the list
 * to show. The constructor ties each entry to its machine in the facts table and links clones with
 * parents, so later calls work on entry numbers instead of names. rows filters with passes and
 * folds clones through those links, then shownList copies the chosen entries into a new list.
 * Entry numbers start at 1, which leaves slot 0 of the per-entry vectors unused and lets 0 mean no
 * parent.
 */
#include "program/machine_scope.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace quorvist {

namespace {

// The order must match the Scope enum, since scopeName indexes with the enum value and scopeNamed
// casts the index back.
constexpr std::array<std::string_view, 3> kScopeNames = {"ALL", "GAMES", "PARENTS"};

// Only ASCII letters change, independent of the locale; other bytes pass through.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// Preliminary and unknown drivers both fail.
bool working(DriverStatus status) {
  return status == DriverStatus::good || status == DriverStatus::imperfect;
}

}  // namespace

Scope nextScope(Scope scope) {
  switch (scope) {
    case Scope::all:
      return Scope::games;
    case Scope::games:
      return Scope::parents;
    case Scope::parents:
      return Scope::all;
  }
  return Scope::all;
}

std::string_view scopeName(Scope scope) { return kScopeNames[static_cast<std::size_t>(scope)]; }

// The match is exact and case-sensitive: "GAMES" is found, "games" is not.
std::optional<Scope> scopeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kScopeNames.size(); ++i) {
    if (kScopeNames[i] == name) return static_cast<Scope>(i);
  }
  return std::nullopt;
}

MachineScope::MachineScope(const GameList& all, std::shared_ptr<const MachineFactsTable> facts)
    : facts_(std::move(facts)) {
  const auto count = static_cast<std::size_t>(all.gameCount);
  machine_.assign(count + 1, -1);
  parent_.assign(count + 1, 0);
  clones_.resize(count + 1);
  names_.resize(count + 1);
  // The keys are views into the strings of names_, which is sized beforehand; resizing it or
  // changing a name while the map is in use would leave them dangling.
  std::unordered_map<std::string_view, std::int32_t> entryOfName;
  entryOfName.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) {
    names_[i] = lowerCase(all.entries[i].shortName);
    // When two entries share a lower-case name, emplace keeps the first, and clones are linked to
    // that one.
    entryOfName.emplace(names_[i], static_cast<std::int32_t>(i));
    if (!facts_) continue;
    if (const auto machine = facts_->find(names_[i]))
      machine_[i] = static_cast<std::int32_t>(machine->index());
  }
  // Parents need a second pass because a clone may stand in the list before its parent. Without
  // facts every machine_ value is still -1, so facts_ is not dereferenced here.
  for (std::size_t i = 1; i <= count; ++i) {
    if (machine_[i] < 0) continue;
    const std::string_view parent = facts_->machine(static_cast<std::size_t>(machine_[i])).cloneOf();
    if (parent.empty()) continue;
    const auto found = entryOfName.find(parent);
    // A parent whose set is absent leaves parent_ at 0, and an entry is not made its own clone.
    if (found == entryOfName.end() || found->second == static_cast<std::int32_t>(i)) continue;
    parent_[i] = found->second;
    clones_[static_cast<std::size_t>(found->second)].push_back(static_cast<std::int32_t>(i));
  }
}

std::optional<MachineFacts> MachineScope::factsOf(int entry) const {
  // A default-constructed scope has empty vectors, so every entry number is out of range and has
  // no facts.
  if (entry < 1 || static_cast<std::size_t>(entry) >= machine_.size()) return std::nullopt;
  const std::int32_t machine = machine_[static_cast<std::size_t>(entry)];
  if (machine < 0) return std::nullopt;
  return facts_->machine(static_cast<std::size_t>(machine));
}

int MachineScope::parentEntry(int entry) const {
  if (entry < 1 || static_cast<std::size_t>(entry) >= parent_.size()) return 0;
  return parent_[static_cast<std::size_t>(entry)];
}

std::vector<int> MachineScope::cloneEntries(int entry) const {
  if (entry < 1 || static_cast<std::size_t>(entry) >= clones_.size()) return {};
  const auto& clones = clones_[static_cast<std::size_t>(entry)];
  return {clones.begin(), clones.end()};
}

bool MachineScope::runnable(int entry) const {
  const std::optional<MachineFacts> facts = factsOf(entry);
  return !facts || (!facts->isDevice() && facts->runnable());
}

// A set MAME does not know stays listed: only what MAME says of a machine
// takes it off the list.
bool MachineScope::passes(int entry, ScopeChoice choice) const {
  const std::optional<MachineFacts> facts = factsOf(entry);
  if (!facts) return true;
  if (facts->isDevice() || !facts->runnable()) return false;
  if (choice.scope != Scope::all && (facts->isBios() || facts->isMechanical())) return false;
  return !choice.workingOnly || working(facts->status());
}

std::vector<ScopeRow> MachineScope::rows(ScopeChoice choice,
                                         const std::set<std::string, std::less<>>& unfolded) const {
  std::vector<ScopeRow> rows;
  // Slot 0 is not an entry; for a default-constructed scope this is -1, which skips the loop and
  // is raised to 0 for the reserve.
  const int count = static_cast<int>(machine_.size()) - 1;
  rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
  const bool fold = choice.scope == Scope::parents;
  for (int i = 1; i <= count; ++i) {
    if (!passes(i, choice)) continue;
    const int parent = parentEntry(i);
    // A clone is folded away only under a parent that is itself shown. With workingOnly set, a
    // good clone of a preliminary parent gets its own row.
    if (fold && parent != 0 && passes(parent, choice)) continue;
    ScopeRow row{i, 0, false};
    if (fold) {
      for (const std::int32_t clone : clones_[static_cast<std::size_t>(i)])
        row.clones += passes(clone, choice) ? 1 : 0;
      // A remembered name has no effect while none of the parent's clones pass.
      row.unfolded = row.clones > 0 && unfolded.contains(names_[static_cast<std::size_t>(i)]);
    }
    rows.push_back(row);
    if (!row.unfolded) continue;
    // An unfolded parent 1 with passing clones 2 and 3 gives the rows {1, 2, true}, {2, 0, false}
    // and {3, 0, false}.
    for (const std::int32_t clone : clones_[static_cast<std::size_t>(i)]) {
      if (passes(clone, choice)) rows.push_back({clone, 0, false});
    }
  }
  return rows;
}

// The rows must come from a scope built on this same list, as their entry numbers index it
// directly. Fold counts go onto the copies, and slot 0 stays a default entry.
GameList shownList(const GameList& all, const std::vector<ScopeRow>& rows) {
  GameList shown{.entries = std::vector<GameEntry>(rows.size() + 1), .gameCount = 0};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GameEntry& entry = shown.entries[i + 1];
    entry = all.entries[static_cast<std::size_t>(rows[i].entry)];
    entry.clones = rows[i].clones;
    entry.unfolded = rows[i].unfolded;
  }
  shown.gameCount = static_cast<int>(rows.size());
  return shown;
}

}  // namespace quorvist
