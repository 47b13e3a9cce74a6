#pragma once

namespace quorvist::bench {

/// The argument that makes a benchmark binary the measured child.
inline constexpr const char* kMeasuredStart = "--measured-start";

/// The measured child: in `directory`, the whole start through the real
/// steps, the real interpreter and whatever MAME the directory and PATH
/// give, on the headless console with no key to give, so that the game
/// panel's first key poll ends it. Prints "seconds gameCount gameListBuilt"
/// to standard output; the exit status is 0 when the panel was reached.
int measuredStart(const char* directory);

}  // namespace quorvist::bench
