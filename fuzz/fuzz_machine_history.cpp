// Any bytes as MAME's history.xml read without harm: the search for a
// system ends, and a text it finds is no longer than the file's own
// characters (no entity of the file's making is expanded).
#include <cstdlib>
#include <string>

#include "fuzz_directory.h"
#include "mame/machine_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvist;
  const std::filesystem::path& directory = fuzzing::scratchDirectory();
  fuzzing::writeInput("history.xml", data, size);
  for (const char* system : {"pacman", "puckman", "a"}) {
    const auto text = historyText(directory / "history.xml", system);
    if (text && text->size() > size * 4 + 64) abort();
  }
  return 0;
}
