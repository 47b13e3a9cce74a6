#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace quorvist {

/// What one read of the terminal gave: a character (ncurses has decoded
/// the locale's bytes) or the code of a key whose sequence ncurses knew.
struct TerminalInput {
  enum class Kind { character, keyCode };
  Kind kind = Kind::character;
  std::uint32_t value = 0;
};

/// A key sequence that a terminal's entry may lack, and the ncurses key
/// code it stands for: the sequences of xterm, tmux, screen, the Linux
/// console, PuTTY and rxvt, to be taught to ncurses (define_key) unless the
/// entry already binds them.
struct KeySequence {
  const char* bytes;
  int code;
};
std::span<const KeySequence> commonKeySequences();

/// Turns the terminal's reads into the DOS key texts of console/keys.h,
/// one read at a time, with the time of each read given by the caller.
///
/// A lone Esc is the Esc key once nothing follows it at once; an Esc with
/// more behind it is an Alt chord or a key sequence ncurses does not know,
/// and neither is a key: the chord's character, an SS3 sequence ("O" and
/// one more) or a CSI sequence ("[", parameter bytes 0x20-0x3F, a final
/// byte) is read and dropped, each byte of it waited for at most the
/// sequence wait.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  explicit KeyDecoder(std::chrono::milliseconds sequenceWait) : sequenceWait_(sequenceWait) {}

  /// Takes one read made at `now`; the key it completes, empty for none.
  std::string add(TerminalInput input, Clock::time_point now);
  /// Nothing more arrived until `now`: what was begun and is due ends (a
  /// lone Esc becomes the Esc key, a sequence cut short is dropped). The
  /// key that gives, empty for none.
  std::string expire(Clock::time_point now);
  /// Drops whatever was begun.
  void reset() { state_ = State::idle; }

  /// True while what was read may go on: the caller reads again, waiting
  /// at most `wait(now)`, then calls `expire`.
  bool pending() const { return state_ != State::idle; }
  /// How long the next read may wait for the rest of what was begun.
  std::chrono::milliseconds wait(Clock::time_point now) const;

 private:
  enum class State { idle, afterEsc, ss3, csi };

  State state_ = State::idle;
  Clock::time_point deadline_{};
  std::chrono::milliseconds sequenceWait_;
};

}  // namespace quorvist
