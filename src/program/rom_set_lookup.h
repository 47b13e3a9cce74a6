#pragma once

namespace quorvist {

struct Program;

/// Finds the short name of the selected game in dirlist2.txt and sets
/// romSetName (unchanged when nothing matches); shows it on the status row
/// when showRomSetName is 1, in its 8 columns: a longer name as its first
/// 7 characters and "~".
void lookUpRomSetName(Program& program);

}  // namespace quorvist
