// An outside program's output on the screen, in pieces of any size, and
// paged by more: the cursor stays on the screen, nothing crashes.
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_console.h"
#include "outside/more_pager.h"
#include "outside/screen_stream.h"
#include "outside/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte sets the piece size, as a pipe might cut the output.
  const std::size_t piece = static_cast<unsigned char>(input[0]) % 64 + 1;
  const std::string_view output = input.substr(1);
  quorvist::HeadlessConsole console;
  quorvist::ScreenStream stream(console);
  for (std::size_t at = 0; at < output.size(); at += piece) {
    stream.write(output.substr(at, piece));
    stream.showPending();
  }
  stream.finish();
  const quorvist::Screen& screen = console.screen();
  if (screen.cursorRow() < 1 || screen.cursorRow() > quorvist::Screen::kRows || screen.cursorColumn() < 1 ||
      screen.cursorColumn() > quorvist::Screen::kColumns + 1) {
    abort();
  }
  std::vector<std::string> lines;
  for (std::string_view line : quorvist::splitLines(output)) lines.push_back(quorvist::screenText(line));
  console.pushKeys(std::vector<std::string>(lines.size() / 20 + 2, " "));
  quorvist::pageLines(console, lines);
  return 0;
}
