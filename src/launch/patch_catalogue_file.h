#pragma once

namespace quorvist {

struct Program;

/// Reads quorvist.pat into the patch catalogue.
void loadPatchCatalogue(Program& program);

}  // namespace quorvist
