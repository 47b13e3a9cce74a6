#pragma once

#include <string>

#include "program/program.h"

namespace quorvist {

/// What the panels do differently on a cabinet, where an encoder sends
/// MAME's keys and the player must not reach the shell.

/// The condition of a panel key that a cabinet takes away (a key table's
/// `answers`): the game list's type-ahead on Space, an encoder button, and
/// the option panel's F1 save.
bool offCabinet(const Program& program);

/// The attract mode: after the settings' idle minutes with no key in the
/// game panel, a game plays by itself for the settings' minutes.

/// Called with each key poll of the panels: notes when a key came.
void noteKeyPoll(Program& program);
/// Whether the game panel's wait has lasted long enough for an attract run;
/// never while a display option is ticked.
bool attractRunDue(const Program& program);
/// The game command line of an attract run: ends after the settings'
/// minutes. Any other run's is returned as it is.
std::string attractCommandLine(const Program& program, const std::string& commandLine);
/// After a game: whether it was an attract run, which ends here (the
/// panel comes back without the after-game pause, its wait counted anew).
bool endAttractRun(Program& program);

}  // namespace quorvist
