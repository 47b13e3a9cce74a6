#pragma once

#include <string>
#include <string_view>

namespace quorvist {

/// The Unicode code point of a code page 437 byte (0-31 as the DOS glyphs:
/// 24 up arrow, 25 down arrow, ...).
char32_t cp437ToUnicode(unsigned char byte);
/// CP437 text as UTF-8.
std::string cp437ToUtf8(std::string_view text);
/// UTF-8 text as CP437: characters CP437 has are mapped, others become '?'.
/// Bytes that are not valid UTF-8 pass as they are.
std::string utf8ToCp437(std::string_view text);

}  // namespace quorvist
