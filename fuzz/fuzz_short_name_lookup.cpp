// Whatever the game database holds, the short name found for a game is a
// plain name of MAME's alphabet (or the one the program had before). The
// first line of the input is the game's description, the rest the database.
#include <string>
#include <string_view>

#include "console/dos_path.h"
#include "console/headless_console.h"
#include "fuzz_directory.h"
#include "program/program.h"
#include "program/rom_set_lookup.h"

namespace {

bool mameAlphabet(const std::string& name) {
  for (const char c : name) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!allowed) return false;
  }
  return !name.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string_view::npos) return 0;
  quorvist::fuzzing::writeInput("dirlist2.txt", data + lineEnd + 1, size - lineEnd - 1);
  quorvist::HeadlessConsole console;
  quorvist::Program program(console);
  program.games.entries[1].description = std::string(input.substr(0, lineEnd));
  program.games.gameCount = 1;
  program.state.selectedGame = 1;
  program.state.showRomSetName = static_cast<int>(size % 2);
  program.state.romSetName = "NOCHANCE";
  quorvist::lookUpRomSetName(program);
  const std::string& name = program.state.romSetName;
  if (name != "NOCHANCE" && (!mameAlphabet(name) || !quorvist::isPlainName(name))) abort();
  return 0;
}
