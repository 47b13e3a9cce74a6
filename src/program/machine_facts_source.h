#pragma once

#include <cstddef>
#include <string>

namespace quorvist {

struct Program;

/// Where the program's machine facts (`Program::machineFacts`) come from,
/// for a MAME the bridge applies to (0.200 and later; the DOS MAME is never
/// asked): the listing cache at the start, else MAME's -listxml read in the
/// background while the game panel takes keys, its progress on row 24.

/// Starts loading the facts kept for the MAME that runs on a thread of its
/// own, beside the start's other work (the listing's replay), unless the
/// start was told to ask MAME anew. Whether they apply is known only once
/// MAME's version is: loadCachedMachineFacts decides.
void startLoadingCachedMachineFacts(Program& program);

/// With the listing, once MAME's version is known: the facts of the load
/// started before, once it ends, when facts apply to that MAME.
void loadCachedMachineFacts(Program& program);

/// One pass of the game panel's idle loop, never waiting: while no facts
/// are known, the first pass starts the reading (once a run, until
/// endMachineFactsReading), which goes on beside the loop, and each pass
/// shows its progress; facts read whole are stored and become the
/// program's.
void passMachineFactsReading(Program& program);

/// Ends a reading under way (before a game run, at the program's end):
/// nothing is stored, the progress leaves row 24, and the game panel
/// starts it again when it next takes keys.
void endMachineFactsReading(Program& program);

/// Row 24's progress text: "Reading MAME's machine facts: 12,345 of
/// 45,294", the listing's count left off when it is not known (0) or
/// fewer than those read.
std::string machineFactsProgress(std::size_t read, std::size_t known);

}  // namespace quorvist
