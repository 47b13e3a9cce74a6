// Any quorvist.pat loads within the table's bounds.
#include "console/headless_console.h"
#include "program/program.h"
#include "fuzz_directory.h"
#include "launch/patch_catalogue_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::fuzzing::writeInput("quorvist.pat", data, size);
  quorvist::HeadlessConsole console;
  quorvist::Program program(console);
  quorvist::loadPatchCatalogue(program);
  if (program.patches.patchGameCount > quorvist::PatchCatalogue::kMaxGames) abort();
  return 0;
}
