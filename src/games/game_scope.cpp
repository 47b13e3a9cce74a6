/*
 * Keeps the whole game list apart from the filtered one on display and translates selections
 * between them. The first application of facts moves the panel's list into `scoped.whole`; from
 * then on `program.games` is rebuilt from the rows chosen by scope, working toggle and unfolded
 * parents. Each change turns the selection into a whole-list entry first, then shows the new rows.
 */
#include "games/game_scope.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "mame/front_end_settings.h"
#include "mame/mame_bridge.h"
#include "program/program.h"

namespace quorvist {

namespace {

constexpr const char* kScopeKey = "scope";
constexpr const char* kWorkingKey = "working";

ScopeChoice rememberedChoice() {
  const FrontEndSettings settings = FrontEndSettings::read(".");
  ScopeChoice choice;
  // An unknown scope name counts as `Scope::all`; a missing key leaves the default of
  // `ScopeChoice`.
  if (const auto scope = settings.value(kScopeKey)) choice.scope = scopeNamed(*scope).value_or(Scope::all);
  if (const auto working = settings.value(kWorkingKey)) choice.workingOnly = *working == "on";
  return choice;
}

void rememberChoice(ScopeChoice choice) {
  FrontEndSettings settings = FrontEndSettings::read(".");
  settings.set(kScopeKey, scopeName(choice.scope));
  settings.set(kWorkingKey, choice.workingOnly ? "on" : "off");
  settings.save(".");
}

// The shown entry for `whole`: its own row, else its folded parent's, else
// the first row after it in the list's order, else the last row.
int shownEntryFor(const ScopedList& scoped, int whole) {
  const int parent = scoped.machines.parentEntry(whole);
  int after = 0;
  for (std::size_t i = 0; i < scoped.rows.size(); ++i) {
    const int entry = scoped.rows[i].entry;
    if (entry == whole) return static_cast<int>(i) + 1;
    if (parent != 0 && entry == parent) return static_cast<int>(i) + 1;
    // Rows need not follow the whole list's order, so the smallest later entry is sought: for
    // whole 5 and row entries 9, 4, 7, `after` goes from 1 to 3.
    if (entry > whole && (after == 0 || entry < scoped.wholeEntry(after))) after = static_cast<int>(i) + 1;
  }
  return after != 0 ? after : std::max(static_cast<int>(scoped.rows.size()), 1);
}

// Shows the rows of the current choice, selecting what stands for `whole`.
void showRows(Program& program, int whole) {
  ScopedList& scoped = program.scoped;
  // The rows come first: both the shown list and the new selection are derived from them.
  scoped.rows = scoped.machines.rows(scoped.choice, scoped.unfolded);
  program.games = shownList(scoped.whole, scoped.rows);
  const int shown = shownEntryFor(scoped, whole);
  program.state.selectedGame = shown;
  program.state.savedSelection = shown;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

}  // namespace

bool scopeActive(const Program& program) {
  return program.scoped.machines.facts() != nullptr && mameNeedsBridge(program.state.mameVersion);
}

void applyMachineFacts(Program& program) {
  ScopedList& scoped = program.scoped;
  // The same pointer means these facts are already applied, so a redraw costs nothing.
  if (!program.machineFacts || program.machineFacts.get() == scoped.machines.facts()) return;
  if (!mameNeedsBridge(program.state.mameVersion)) return;
  int whole = program.state.savedSelection;
  if (scoped.machines.facts() == nullptr) {
    // Done once only: later `program.games` holds just the shown rows. Until this move the saved
    // selection is already a whole-list position, so it needs no translation.
    scoped.whole = std::move(program.games);
    scoped.choice = rememberedChoice();
  } else {
    whole = scoped.wholeEntry(whole);
  }
  scoped.machines = MachineScope(scoped.whole, program.machineFacts);
  showRows(program, whole);
}

void changeScope(Program& program, ScopeChoice choice) {
  ScopedList& scoped = program.scoped;
  // Must be read before `showRows` replaces the rows that `selectedGame` counts in.
  const int whole = scoped.wholeEntry(program.state.selectedGame);
  scoped.choice = choice;
  rememberChoice(choice);
  showRows(program, whole);
}

bool foldSelected(Program& program, bool unfold) {
  ScopedList& scoped = program.scoped;
  if (scoped.choice.scope != Scope::parents) return false;
  const int selected = program.state.selectedGame;
  int parent = scoped.wholeEntry(selected);
  const GameEntry& shown = program.games.entry(selected);
  // An entry without clones can only fold the parent it belongs to; with no parent, or when asked
  // to unfold, nothing changes.
  if (shown.clones == 0) {
    parent = scoped.machines.parentEntry(parent);
    if (parent == 0 || unfold) return false;
  }
  const std::string name = lowerCase(scoped.whole.entry(parent).shortName);
  if (unfold == scoped.unfolded.contains(name)) return false;
  if (unfold) {
    scoped.unfolded.insert(name);
  } else {
    scoped.unfolded.erase(name);
  }
  // Selecting the parent keeps the selection on a shown row when its clones fold away.
  showRows(program, parent);
  return true;
}

std::optional<MachineFacts> selectedFacts(const Program& program) {
  if (!scopeActive(program)) return std::nullopt;
  return program.scoped.machines.factsOf(program.scoped.wholeEntry(program.state.selectedGame));
}

}  // namespace quorvist
