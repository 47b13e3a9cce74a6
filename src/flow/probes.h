#pragma once

namespace quorvist {

struct Program;

/// Looks for pictview.exe in the current directory; prints the viewer line.
void probeViewer(Program& program);
/// Asks MAME for its usage text and takes its version from the first line.
/// Returns false when MAME is missing (the caller goes to the shutdown).
bool probeMameVersion(Program& program);

}  // namespace quorvist
