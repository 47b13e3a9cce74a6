#include "terminal/terminal_signals.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "console/child_group.h"

namespace quorvist {

namespace {

// What the signal handlers share with the program. An ending signal is only
// recorded; the console throws Interrupted for it at the next poll.
volatile std::sig_atomic_t recordedSignal = 0;
volatile std::sig_atomic_t terminalHandedOver = 0;

extern "C" void recordEndingSignal(int signal) {
  // Ctrl-C while an outside program has the terminal is for that program.
  if (signal == SIGINT && terminalHandedOver != 0) return;
  recordedSignal = signal;
  // Any other ending signal ends the outside program too, so that the wait
  // for it returns and the program can end.
  if (const pid_t group = runningChildGroup(); signal != SIGINT && group > 0) kill(-group, SIGTERM);
}

// The terminal as the shell had it and the bytes that undo the program's
// screen modes, kept so that a dying process can put them back with
// async-signal-safe calls only.
struct SavedTerminal {
  termios modes{};
  bool haveModes = false;
  std::array<char, 256> reset{};
  std::size_t resetLength = 0;
};
SavedTerminal savedTerminal;
std::terminate_handler previousTerminate = nullptr;

void restoreTerminalNow() {
  std::size_t done = 0;
  while (done < savedTerminal.resetLength) {
    ssize_t written =
        ::write(STDOUT_FILENO, savedTerminal.reset.data() + done, savedTerminal.resetLength - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  if (savedTerminal.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal.modes);
}

extern "C" void restoreTerminalAndDie(int signal) {
  endRunningChildGroup();
  restoreTerminalNow();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

[[noreturn]] void restoreTerminalAndTerminate() {
  restoreTerminalNow();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

// The signals handled while the console owns the terminal: those that end
// the program through its shutdown, and those that kill it at once.
constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 2> kFatalSignals = {SIGQUIT, SIGABRT};
std::array<struct sigaction, kEndingSignals.size() + kFatalSignals.size()> previousActions;

void catchSignal(std::size_t slot, int signal, void (*handler)(int)) {
  sigaction(signal, nullptr, &previousActions[slot]);
  // A signal the caller chose to ignore (nohup) stays ignored.
  if (previousActions[slot].sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  // An ending signal interrupts a call that would block (EINTR) so that it
  // is acted on at once; the others let calls under way go on.
  action.sa_flags = handler == recordEndingSignal ? 0 : SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

const char* terminfoString(const char* name) {
  char* text = tigetstr(name);
  return text == nullptr || text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

int pendingSignal() { return recordedSignal; }

void clearPendingSignal() { recordedSignal = 0; }

void setTerminalHandedOver(bool handedOver) { terminalHandedOver = handedOver ? 1 : 0; }

void saveResetBytes() {
  savedTerminal.resetLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = terminfoString(name);
    if (text == nullptr) continue;
    std::string_view bytes = text;
    if (savedTerminal.resetLength + bytes.size() > savedTerminal.reset.size()) continue;
    bytes.copy(savedTerminal.reset.data() + savedTerminal.resetLength, bytes.size());
    savedTerminal.resetLength += bytes.size();
  }
}

void catchSignals() {
  if (tcgetattr(STDIN_FILENO, &savedTerminal.modes) == 0) savedTerminal.haveModes = true;
  recordedSignal = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    catchSignal(i, kEndingSignals[i], recordEndingSignal);
  }
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    catchSignal(kEndingSignals.size() + i, kFatalSignals[i], restoreTerminalAndDie);
  }
  previousTerminate = std::set_terminate(restoreTerminalAndTerminate);
}

void releaseSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &previousActions[i], nullptr);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &previousActions[kEndingSignals.size() + i], nullptr);
  }
  std::set_terminate(previousTerminate);
}

}  // namespace quorvist
