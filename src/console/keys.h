#pragma once

#include <array>
#include <string>

namespace quorvist {

/// The texts `pollKey()` returns. An ordinary key is one character; an
/// extended key is NUL followed by its scan code.
namespace keys {

inline std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kSpace = 32;

// The scan codes of the extended keys a terminal can give.
inline constexpr int kCtrlAt = 3;  // the NUL byte: an extended key on DOS, as its keyboard gave it
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF5 = 63;
inline constexpr int kF6 = 64;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;

/// Every scan code above: no extended key `pollKey()` returns has another.
inline constexpr std::array<int, 24> kScanCodes = {
    kCtrlAt, kShiftTab, kF1,   kF2,   kF3,    kF4,  kF5,   kF6,   kF7,     kF8,     kF9,  kF10,
    kHome,   kUp,       kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kInsert, kDelete, kF11, kF12};

/// The pad's way back: Alt-Esc on DOS, a key no terminal gives. Where no
/// row names it, it is an extended key without a function.
inline constexpr int kBack = 1;

inline bool isExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
/// The scan code of an extended key, 0 for any other text.
inline int scanCode(const std::string& key) {
  return isExtended(key) ? static_cast<unsigned char>(key[1]) : 0;
}
/// The code of the key's first character (0 for an extended key, -1 for
/// no key).
inline int firstCode(const std::string& key) { return key.empty() ? -1 : static_cast<unsigned char>(key[0]); }

}  // namespace keys
}  // namespace quorvist
