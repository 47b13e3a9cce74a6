// Any quorvist.pat loads within the table's bounds, or ends in FatalError.
// The directory is held in memory: no disk is touched.
#include <memory>
#include <string>

#include "console/fatal_error.h"
#include "console/file_store.h"
#include "console/headless_console.h"
#include "console/text_files.h"
#include "launch/patch_catalogue_file.h"
#include "program/patch_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::MemoryFileStore store;
  store.put("quorvist.pat", std::string(reinterpret_cast<const char*>(data), size));
  quorvist::HeadlessConsole console;
  quorvist::TextFiles files(store);
  // On the heap: clang 14 fails to compile the table as a local.
  const auto catalogue = std::make_unique<quorvist::PatchCatalogue>();
  try {
    quorvist::loadPatchCatalogue(*catalogue, files, console.screen());
  } catch (const quorvist::FatalError&) {
    return 0;
  }
  if (catalogue->patchGameCount > quorvist::PatchCatalogue::kMaxGames) abort();
  return 0;
}
