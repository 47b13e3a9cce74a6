#pragma once

#include <string>
#include <string_view>

namespace quorvist {

/// Text folded for finding: one form for every way of writing a letter, so
/// that a plain substring test ignores letter case and accents.
///
/// The folded form is UTF-8: ASCII letters in lower case; the accented
/// Latin letters (Latin-1 and Latin Extended-A) as their base letters, the
/// ligatures spelt out (é -> e, Ä -> a, ß -> ss, Æ -> ae, Ł -> l); Greek and
/// Cyrillic capitals as their small letters; control characters as a blank
/// (so they separate words); everything else as it is. A folded text never
/// holds a line feed.

/// Appends the folded form of CP437 text (the game list's descriptions,
/// typed text). Allocates only when `out` must grow.
void appendFoldedCp437(std::string& out, std::string_view cp437);

/// Appends the folded form of UTF-8 text (the machine facts). Bytes that
/// are not valid UTF-8 pass as they are.
void appendFoldedUtf8(std::string& out, std::string_view utf8);

}  // namespace quorvist
