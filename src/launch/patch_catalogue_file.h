#pragma once

namespace quorvist {

class Screen;
class TextFiles;
struct PatchCatalogue;

/// Reads quorvist.pat into the patch catalogue.
void loadPatchCatalogue(PatchCatalogue& catalogue, TextFiles& files, Screen& screen);

}  // namespace quorvist
