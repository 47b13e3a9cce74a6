#pragma once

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

inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF5 = 63;
inline constexpr int kF8 = 66;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kDelete = 83;
inline constexpr int kF12 = 134;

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
