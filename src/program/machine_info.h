#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mame/machine_facts.h"

namespace quorvist {

/// What the game panel tells of a machine from MAME's facts, in CP437 for
/// the screen (MAME's UTF-8 text converted).

/// The fields of the info line, in their order: year, manufacturer,
/// players ("2P"), the first control (and how many more), driver status, vertical or horizontal, "clone
/// of NAME"; a field MAME gives nothing for is left out. Short forms, so
/// that a usual machine's line holds all of them.
std::vector<std::string> infoFields(const MachineFacts& machine);

/// The fields joined by ", ", as many whole fields as fit in `width`
/// columns: a field that does not fit ends the line, so nothing is cut in
/// the middle. The first field alone is cut to the width.
std::string infoLine(const MachineFacts& machine, std::size_t width);

/// The controls as a user names them: "joy 4-way 2 buttons", several
/// joined by " + ".
std::string controlsText(const MachineFacts& machine);
/// "good", "imperfect", "preliminary", or "unknown".
std::string statusText(DriverStatus status);

/// The facts as "label: value" lines of the info page.
std::vector<std::string> factLines(const MachineFacts& machine);

/// The lines of `text` (CP437) wrapped at blanks to `width` columns; a
/// word longer than the width is cut. Line ends in the text are kept.
std::vector<std::string> wrappedLines(const std::string& text, std::size_t width);

}  // namespace quorvist
