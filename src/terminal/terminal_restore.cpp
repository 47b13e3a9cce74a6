/*
 * Saves the terminal's modes and a fixed buffer of reset bytes, and plays both back when the
 * process dies early. guardTerminal takes the modes and hooks std::terminate; saveResetBytes fills
 * the buffer once terminfo is loaded. restoreTerminalNow only reads what those two left, so a part
 * never saved is skipped.
 */
#include "terminal/terminal_restore.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace quorvist {

namespace {

// Kept so that a dying process can put them back with async-signal-safe
// calls only.
struct SavedTerminal {
  termios modes{};
  bool haveModes = false;
  std::array<char, 256> reset{};
  std::size_t resetLength = 0;
};
SavedTerminal savedTerminal;
std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void restoreTerminalAndTerminate() {
  restoreTerminalNow();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

}  // namespace

void guardTerminal() {
  if (tcgetattr(STDIN_FILENO, &savedTerminal.modes) == 0) savedTerminal.haveModes = true;
  previousTerminate = std::set_terminate(restoreTerminalAndTerminate);
}

void releaseTerminalGuard() { std::set_terminate(previousTerminate); }

void restoreTerminalNow() {
  std::size_t done = 0;
  while (done < savedTerminal.resetLength) {
    ssize_t written =
        ::write(STDOUT_FILENO, savedTerminal.reset.data() + done, savedTerminal.resetLength - done);
    // A short write resumes after the bytes already taken; an error or zero ends the loop, and the
    // modes are still set below.
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  if (savedTerminal.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal.modes);
}

const char* terminfoString(const char* name) {
  char* text = tigetstr(name);
  // tigetstr returns (char*)-1 for a name that is not a string capability, so both failure values
  // become null.
  return text == nullptr || text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

void saveResetBytes() {
  savedTerminal.resetLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = terminfoString(name);
    if (text == nullptr) continue;
    std::string_view bytes = text;
    // A string that does not fit is left out whole, as half an escape sequence would garble the
    // terminal.
    if (savedTerminal.resetLength + bytes.size() > savedTerminal.reset.size()) continue;
    bytes.copy(savedTerminal.reset.data() + savedTerminal.resetLength, bytes.size());
    savedTerminal.resetLength += bytes.size();
  }
}

}  // namespace quorvist
