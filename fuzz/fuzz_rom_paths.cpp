// Any mame.cfg gives at most ten ROM paths (none without a rompath line).
#include "console/headless_console.h"
#include "fuzz_directory.h"
#include "games/rom_paths.h"
#include "program/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::fuzzing::writeInput("mame.cfg", data, size);
  quorvist::HeadlessConsole console;
  quorvist::Program program(console);
  quorvist::loadRomPaths(program);
  const int count = program.romPaths.romPathCount;
  if (count < 0 || count > quorvist::RomPathList::kMaxPaths) abort();
  return 0;
}
