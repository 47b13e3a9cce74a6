// Any bytes typed at the terminal: each key the console gives is a single
// character byte or NUL and a scan code it knows, never more keys than
// bytes typed. The console runs on a pseudo-terminal made here, at 80x25.
// An input may end inside a key (a UTF-8 character, an escape sequence)
// that the next one completes, so the keys are counted against all the
// bytes typed so far.
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "terminal/terminal_console.h"

namespace {

constexpr unsigned char kScanCodes[] = {3,  15, 59, 60, 61, 62, 63, 64, 65, 66, 67,  68,
                                        71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};
// Bytes per input: the terminal's input queue holds them all at once.
constexpr std::size_t kMostBytes = 512;
// Empty polls in a row that tell the typed bytes are used up.
constexpr int kQuietPolls = 2;

int controller = -1;
std::size_t bytesTyped = 0;
std::size_t keysTaken = 0;

// What the console drew goes nowhere, so that it never waits for a reader.
void drainOutput() {
  char buffer[4096];
  while (::read(controller, buffer, sizeof buffer) > 0) {
  }
}

quorvist::TerminalConsole& console() {
  static const std::unique_ptr<quorvist::TerminalConsole> made = [] {
    int device = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&controller, &device, nullptr, nullptr, &size) != 0) abort();
    ::fcntl(controller, F_SETFL, O_NONBLOCK);
    ::dup2(device, STDIN_FILENO);
    ::dup2(device, STDOUT_FILENO);
    ::setenv("TERM", "xterm-256color", 1);
    auto made = std::make_unique<quorvist::TerminalConsole>();
    // A typed Ctrl-S would stop the console's output until a Ctrl-Q: flow
    // control belongs to the terminal driver, not to the key decoding.
    termios modes{};
    ::tcgetattr(STDIN_FILENO, &modes);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return made;
  }();
  return *made;
}

bool knownKey(const std::string& key) {
  if (key.size() == 1) return key[0] != '\0';
  const auto scan = static_cast<unsigned char>(key[1]);
  return key.size() == 2 && key[0] == '\0' &&
         std::find(std::begin(kScanCodes), std::end(kScanCodes), scan) != std::end(kScanCodes);
}

// The console's own signal handlers stand in front of libFuzzer's, so the
// input that failed is printed here before the abort.
[[noreturn]] void fail(const std::string& key, const std::uint8_t* data, std::size_t size) {
  std::fprintf(stderr, "bad key:");
  for (const char c : key) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\ntyped:");
  for (std::size_t i = 0; i < size; ++i) std::fprintf(stderr, " %02x", data[i]);
  std::fprintf(stderr, "\n");
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvist::TerminalConsole& terminal = console();
  const std::size_t typed = std::min(size, kMostBytes);
  drainOutput();
  if (::write(controller, data, typed) != static_cast<ssize_t>(typed)) return 0;
  bytesTyped += typed;
  for (int quiet = 0; quiet < kQuietPolls;) {
    const std::string key = terminal.pollKey();
    drainOutput();
    if (key.empty()) {
      ++quiet;
      continue;
    }
    quiet = 0;
    if (!knownKey(key) || ++keysTaken > bytesTyped) fail(key, data, typed);
  }
  return 0;
}
