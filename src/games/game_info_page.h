#pragma once

#include <string>
#include <vector>

#include "program/step.h"

namespace quorvist {

/// The lines of the selected game's info page (CP437, at most
/// kInfoPageWidth columns): every fact MAME gives, the parent and the
/// present clones, where its ROM set lies and as what, which of its own
/// files exist, the list's exact count, and its history text where the
/// directory holds MAME's history.xml. Empty when no facts are known.
std::vector<std::string> infoPageLines(const Program& program);
inline constexpr int kInfoPageWidth = 53;

/// The info page in the main window, paged with the list's move keys; Esc
/// or Enter goes back to the panel on the same game.
Step showGameInfo(Program& program);

}  // namespace quorvist
