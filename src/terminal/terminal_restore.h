#pragma once

namespace quorvist {

/// What puts the terminal back as the shell had it when the program dies
/// before the front end can end its session: the terminal's modes as the
/// program found them, and the bytes that undo the screen modes. The
/// fatal signals (through console/ending_signals.h) and std::terminate
/// use it.

/// Keeps the terminal's modes and makes std::terminate put the terminal
/// back before it aborts.
void guardTerminal();
/// Gives std::terminate its previous handler back.
void releaseTerminalGuard();

/// Keeps the bytes that undo the screen modes, from the terminal's entry
/// once ncurses has read it.
void saveResetBytes();

/// Writes the kept bytes and sets the kept modes. Async-signal-safe.
void restoreTerminalNow();

/// A terminfo capability string, or null where the entry lacks it.
const char* terminfoString(const char* name);

}  // namespace quorvist
