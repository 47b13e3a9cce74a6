/*
 * Turns a flat run of fields into catalogue rows, telling archives from games by the last three
 * letters alone. Each game opens a row, and the archives after it fill that row from cell 1. Names
 * are stored in upper case because the patch search compares them with an upper-cased listing.
 */
#include "launch/patch_catalogue_file.h"

#include <string>

#include "console/screen.h"
#include "console/text_files.h"
#include "console/text_ops.h"
#include "program/patch_catalogue.h"
#include "program/start_up_listing.h"

namespace quorvist {

namespace {

bool namesArchive(const std::string& field) { return upper(rightPart(field, 3)) == "ZIP"; }

}  // namespace

void loadPatchCatalogue(PatchCatalogue& catalogue, TextFiles& files, Screen& screen) {
  catalogue.patchGameCount = 0;
  int archiveCell = 0;
  screen.print(blanks(kLabelIndent) + "QUORVIST.PAT         " + kCheckMark);
  files.close(1);
  files.openForReading(1, "quorvist.pat");
  while (!files.atEnd(1)) {
    const std::string field = files.readField(1);
    if (field == "ENDOFLINE") break;
    if (namesArchive(field)) {
      // Row 0 takes the archives named before the first game.
      if (++archiveCell <= PatchCatalogue::kMaxArchives) {
        catalogue.cells[catalogue.patchGameCount][archiveCell] = upper(field);
      }
    } else {
      // Stopping, rather than skipping this game, keeps its archives out of the previous game's
      // row.
      if (catalogue.patchGameCount == PatchCatalogue::kMaxGames) break;
      catalogue.cells[++catalogue.patchGameCount][0] = upper(field);
      archiveCell = 0;
    }
  }
  files.close(1);
}

}  // namespace quorvist
