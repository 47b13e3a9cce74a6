#pragma once

#include <string>
#include <string_view>

namespace quorvist {

/// The Unicode code point of a code page 437 byte (0-31 as the DOS glyphs:
/// 24 up arrow, 25 down arrow, ...).
char32_t cp437ToUnicode(unsigned char byte);
/// The CP437 byte that shows the code point (ASCII as itself, 127 for
/// U+2302, the glyphs of 1-31 for their control codes' pictures), or -1
/// when CP437 has none.
int unicodeToCp437(char32_t c);
/// CP437 text as UTF-8.
std::string cp437ToUtf8(std::string_view text);
/// UTF-8 text as CP437: characters CP437 has are mapped, others become '?'.
/// Bytes that are not valid UTF-8 pass as they are.
std::string utf8ToCp437(std::string_view text);

}  // namespace quorvist
