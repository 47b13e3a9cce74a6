#pragma once

namespace quorvist {

/// The signals the terminal console handles while it owns the terminal.
/// SIGINT, SIGTERM and SIGHUP are only recorded (the console acts on them
/// at its next poll); SIGQUIT, SIGABRT and std::terminate put the terminal
/// back as the shell had it, end the running outside program and die.

/// Installs the handlers, keeping the previous ones and the terminal's
/// modes; a signal the caller ignores (nohup) stays ignored.
void catchSignals();

/// Puts the previous handlers back.
void releaseSignals();

/// Keeps the bytes that undo the screen modes (from the terminal's entry,
/// once ncurses has read it) for a dying process to write.
void saveResetBytes();

/// The ending signal recorded and not yet acted on; 0 for none.
int pendingSignal();
void clearPendingSignal();

/// While an outside program has the terminal, Ctrl-C is for that program.
void setTerminalHandedOver(bool handedOver);

/// A terminfo capability string, or null where the entry lacks it.
const char* terminfoString(const char* name);

}  // namespace quorvist
