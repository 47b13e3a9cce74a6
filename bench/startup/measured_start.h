#pragma once

namespace quorvist::bench {

/// The argument that makes a benchmark binary the measured child.
inline constexpr const char* kMeasuredStart = "--measured-start";

/// The measured child: in `directory`, the whole start through the real
/// steps, the real interpreter and whatever MAME the directory and PATH
/// give, on the headless console with no key to give, so that the game
/// panel's first key poll ends it. Prints "seconds gameCount gameListBuilt
/// peakKb mameSeconds" to standard output (peakKb: the process's own peak
/// resident set, its children left out; mameSeconds: the processor time of
/// the MAME runs it waited for); the exit status is 0 when the panel was
/// reached.
int measuredStart(const char* directory);

/// This process's peak resident set in kB (VmHWM): unlike the rusage of a
/// spawned child, it holds nothing of the parent that spawned it.
long ownPeakRssKb();

}  // namespace quorvist::bench
