#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mame/machine_facts.h"
#include "mame/play_log.h"

namespace quorvist {

/// What the game panel tells of a machine from MAME's facts, in CP437 for
/// the screen (MAME's UTF-8 text converted).

/// The fields of the info line, in their order: year, manufacturer,
/// players ("2P"), the first control (and how many more), driver status, vertical or horizontal, "clone
/// of NAME"; a field MAME gives nothing for is left out. Short forms, so
/// that a usual machine's line holds all of them.
std::vector<std::string> infoFields(const MachineFacts& machine);

/// What the play log tells of a game played, in short forms for the info
/// line: "played 3x", the total time ("45 s", "12 min", "2 h 5 min"), and
/// "last 2026-12-25" (the day of the latest start, UTC).
std::vector<std::string> playFields(const PlaySummary& played);

/// The fields joined by ", ", as many whole fields as fit in `width`
/// columns: a field that does not fit ends the line, so nothing is cut in
/// the middle. The first field alone is cut to the width. For a game
/// played, the play fields follow the facts and are kept before them: the
/// facts' last fields give way until the play fields fit.
std::string infoLine(const MachineFacts& machine, std::size_t width, const PlaySummary* played = nullptr);

/// The info page's lines of the play log: times played, total time and the
/// latest start (UTC); "0", "-" and "never" for a game never played.
std::vector<std::string> playLines(const PlaySummary* played);

/// Whole seconds as "45 s", "12 min" (whole minutes) or "2 h 5 min".
std::string durationText(std::int64_t seconds);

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
