#pragma once

#include <optional>

#include "mame/machine_facts.h"
#include "program/machine_scope.h"

namespace quorvist {

struct Program;

/// The game panel's side of MAME's machine facts: the list shown under the
/// scope, and the facts of the selected game.

/// True once facts apply to the list (today's MAME only): the scope keys,
/// their help lines and the info line and page exist from then on.
bool scopeActive(const Program& program);

/// Applies facts that arrived since the last drawing: devices and other
/// machines MAME cannot run leave the list, the scope and the working
/// toggle remembered in quorvist.ini apply, and savedSelection stays on the
/// same game. Called where the panel is drawn anew, so the list never
/// moves under the user. Nothing while no new facts are there.
void applyMachineFacts(Program& program);

/// Shows the list under another choice, remembers it in quorvist.ini and
/// keeps the selection on the same game (or the nearest one shown).
void changeScope(Program& program, ScopeChoice choice);

/// Unfolds (true) or folds the clones of the selected parent, or of the
/// parent of a selected clone, which then becomes the selection. False when
/// nothing changed.
bool foldSelected(Program& program, bool unfold);

/// The facts of the selected game, when known.
std::optional<MachineFacts> selectedFacts(const Program& program);

}  // namespace quorvist
