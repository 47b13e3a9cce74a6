// The game command line split into words: no word is empty or holds a
// blank, and the text of the command splits back into the same words.
#include <string>
#include <string_view>

#include "outside/command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const quorvist::Command command = quorvist::Command::fromWords(line);
  if (command.program.find(' ') != std::string::npos) abort();
  if (command.program.empty() && !command.arguments.empty()) abort();
  for (const std::string& word : command.arguments) {
    if (word.empty() || word.find(' ') != std::string::npos) abort();
  }
  const quorvist::Command again = quorvist::Command::fromWords(command.text());
  if (again.program != command.program || again.arguments != command.arguments) abort();
  return 0;
}
