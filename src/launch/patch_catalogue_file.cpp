// Not built yet: replaced by the module's real implementation.
#include "launch/patch_catalogue_file.h"

#include "console/fatal_error.h"

namespace quorvist {

void loadPatchCatalogue(Program&) { throw FatalError("loadPatchCatalogue is not built yet"); }

}  // namespace quorvist
