/*
 * Turns terminal reads into key texts through a small state machine. In the idle state a read is
 * translated at once, key codes by table and characters by way of CP437; an Esc instead starts a
 * sequence whose later reads are swallowed. The caller alternates add with wait and expire, since
 * only expire can turn a lone Esc into a key. Sequences taught to ncurses from the table here
 * arrive as single key codes and skip the states.
 */
#include "terminal/key_decoder.h"

#include <curses.h>

#include "console/cp437.h"
#include "console/keys.h"

namespace quorvist {

namespace {

// ncurses key codes and the DOS scan codes they stand for.
struct CodeScan {
  int code;
  int scanCode;
};
constexpr CodeScan kCodeScans[] = {
    {KEY_F(1), keys::kF1},   {KEY_F(2), keys::kF2},   {KEY_F(3), keys::kF3},       {KEY_F(4), keys::kF4},
    {KEY_F(5), keys::kF5},   {KEY_F(6), keys::kF6},   {KEY_F(7), keys::kF7},       {KEY_F(8), keys::kF8},
    {KEY_F(9), keys::kF9},   {KEY_F(10), keys::kF10}, {KEY_F(11), keys::kF11},     {KEY_F(12), keys::kF12},
    {KEY_HOME, keys::kHome}, {KEY_A1, keys::kHome},   {KEY_UP, keys::kUp},         {KEY_PPAGE, keys::kPgUp},
    {KEY_A3, keys::kPgUp},   {KEY_LEFT, keys::kLeft}, {KEY_RIGHT, keys::kRight},   {KEY_END, keys::kEnd},
    {KEY_C1, keys::kEnd},    {KEY_DOWN, keys::kDown}, {KEY_NPAGE, keys::kPgDn},    {KEY_C3, keys::kPgDn},
    {KEY_IC, keys::kInsert}, {KEY_DC, keys::kDelete}, {KEY_BTAB, keys::kShiftTab},
};

constexpr KeySequence kKeySequences[] = {
    {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},    {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},    {"\033[8~", KEY_END},   {"\033[F", KEY_END},     {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},
    {"\033[24~", KEY_F(12)}, {"\033[Z", KEY_BTAB},
};

// Enter and Backspace give plain characters, so they are answered before the scan code table; a
// code found in neither gives no key.
std::string codeKeyText(std::uint32_t code) {
  if (code == KEY_ENTER) return std::string(1, keys::kEnter);
  if (code == KEY_BACKSPACE) return "\b";
  for (const CodeScan& key : kCodeScans) {
    if (static_cast<std::uint32_t>(key.code) == code) return keys::extended(key.scanCode);
  }
  return {};
}

std::string characterKeyText(std::uint32_t c) {
  if (c == 0) return keys::extended(keys::kCtrlAt);
  if (c == '\r' || c == '\n') return std::string(1, keys::kEnter);
  if (c == 127 || c == 8) return "\b";
  if (c < 32) return std::string(1, static_cast<char>(c));
  int byte = unicodeToCp437(static_cast<char32_t>(c));
  // A result in the control range would be taken for a control key, so such a character gives no
  // key.
  if (byte < 32 || byte == 127) return {};
  return std::string(1, static_cast<char>(byte));
}

// The kind must match too, as the numbers overlap: 258 is KEY_DOWN as a key code but a letter as a
// character.
bool isCharacter(TerminalInput input, std::uint32_t c) {
  return input.kind == TerminalInput::Kind::character && input.value == c;
}

}  // namespace

// The span views a table that lasts as long as the program, so callers may keep it.
std::span<const KeySequence> commonKeySequences() { return kKeySequences; }

std::string KeyDecoder::add(TerminalInput input, Clock::time_point now) {
  const bool character = input.kind == TerminalInput::Kind::character;
  switch (state_) {
    case State::idle:
      if (isCharacter(input, static_cast<unsigned char>(keys::kEsc))) {
        // Only bytes that are there at once belong to the Esc.
        state_ = State::afterEsc;
        // With the deadline already reached, wait gives 0 and the next expire yields the Esc key.
        deadline_ = now;
        return {};
      }
      return character ? characterKeyText(input.value) : codeKeyText(input.value);
    case State::afterEsc:
      // Any other input, such as the x of Alt+x, completes the chord here and is dropped.
      state_ = isCharacter(input, '[') ? State::csi : isCharacter(input, 'O') ? State::ss3 : State::idle;
      break;
    case State::ss3:
      state_ = State::idle;
      break;
    case State::csi:
      // Parameter and intermediate bytes are 0x20-0x3F; the final byte ends it.
      if (!character || input.value < 0x20 || input.value >= 0x40) state_ = State::idle;
      break;
  }
  // Each further read renews the deadline, so the limit is per byte and not for the whole
  // sequence. When the state is idle again the value is ignored.
  deadline_ = now + sequenceWait_;
  return {};
}

std::string KeyDecoder::expire(Clock::time_point now) {
  // Called too early, this changes nothing, and the sequence can still go on.
  if (state_ == State::idle || now < deadline_) return {};
  const bool loneEsc = state_ == State::afterEsc;
  state_ = State::idle;
  return loneEsc ? std::string(1, keys::kEsc) : std::string{};
}

std::chrono::milliseconds KeyDecoder::wait(Clock::time_point now) const {
  if (state_ == State::idle || now >= deadline_) return std::chrono::milliseconds{0};
  // Rounded up, so 0.4 ms left becomes 1: rounding down would give 0 and make the caller poll
  // without waiting until the deadline.
  return std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now);
}

}  // namespace quorvist
